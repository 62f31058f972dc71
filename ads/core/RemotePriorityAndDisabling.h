#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "ads/core/IRemotePriorityProcess.h"

#include "ads/core/InfoFile.h"
#include "ads/core/RemotePriorityResult.h"
#include "ads/core/RemotePrioritySettings.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/core/RoutineHandle.h"

class ApplicationInfo;
class Component;
class IAdsImplementation;
class IReachability;
class Resources;
class Time;
class IWebRequest;
class IWebRequestService;

// Downloads the priority file at start, keeps the last good download, falls back to it and then to
// the built-in copy, and splits the real sources into used (in the file's order) and removed.
// Its collaborators are given, not found, and must outlive every routine it starts.
class RemotePriorityAndDisabling final : public IRemotePriorityProcess {
public:
    static constexpr double TIMEOUT = 1.0;
    static constexpr std::string_view LOG_NAME = "RemotePriority";

    using ImplementationList = std::vector<IAdsImplementation*>;
    using TimeOutCallback = std::function<void()>;
    using FinishCallback = std::function<void(RemotePriorityResult result)>;

    RemotePriorityAndDisabling(const IWebRequestService& webRequests, const IReachability& reachability,
                               const ApplicationInfo& applicationInfo, const Resources& resources,
                               RemotePrioritySettings settings = {});

    std::filesystem::path StoreFilePath() const;
    // The built-in copy as a resource path, without ".json".
    static std::string ResourcesFilePath();
    std::string DownloadLink() const;

    // Returns at once; the download runs as a routine on `corPlayer`. `onTimeOut` comes at most
    // once, when the download took more than TIMEOUT seconds of game time; `onFinish` comes once.
    RoutineHandle Process(ImplementationList all, Component& corPlayer, TimeOutCallback onTimeOut,
                          FinishCallback onFinish) const override;

    static void RemoveUnusedAndSort(const ImplementationList& all, ImplementationList& used, ImplementationList& removed,
                                    const InfoFile& infoFile);

    std::optional<InfoFile> LoadFromFile() const;
    std::optional<InfoFile> LoadFromResources() const;

    template <class T, class ToText>
    static std::string& ListToString(std::string_view description, std::string& sb, const std::vector<T>& list,
                                     ToText elementToList) {
        sb.clear();
        sb += std::string(description) + " (" + std::to_string(list.size()) + ") [";
        for (const T& element : list) {
            sb += elementToList(element);
            sb += ", ";
        }
        sb += "]";
        return sb;
    }

    static void DebugLog(std::string_view text);
    static void DebugLogError(std::string_view text);

private:
    // Everything the routine needs, copied in, so it depends on no instance of this class.
    struct Context {
        const IWebRequestService* webRequests = nullptr;
        const IReachability* reachability = nullptr;
        const Resources* resources = nullptr;
        const Time* time = nullptr;
        std::filesystem::path storeFilePath;
        std::string link;
        ImplementationList all;
        TimeOutCallback onTimeOut;
        FinishCallback onFinish;
    };

    static Routine Cor_DownloadFile(Context context);
    static std::optional<InfoFile> TakeDownload(const IWebRequest& request, const std::filesystem::path& storeFilePath);
    static std::optional<InfoFile> LoadFallback(const std::filesystem::path& storeFilePath, const Resources& resources);
    static std::optional<InfoFile> LoadFromFile(const std::filesystem::path& path);
    static std::optional<InfoFile> LoadFromResources(const Resources& resources);
    // The parsed file, or nothing after logging "Can't parse <label> json file '<text>'".
    static std::optional<InfoFile> ParseOrLog(std::string_view text, std::string_view label);
    static void CheckBuiltInCopy(const Resources& resources);

    const IWebRequestService& _webRequests;
    const IReachability& _reachability;
    const ApplicationInfo& _applicationInfo;
    const Resources& _resources;
    RemotePrioritySettings _settings;
};
