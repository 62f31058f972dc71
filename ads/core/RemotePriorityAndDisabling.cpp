/*
 * Fetches the priority file and uses it to decide which ad sources run and in what order. Process
 * packs everything the routine needs into a Context and starts it; the routine waits for the
 * download, then takes the first text that parses from the download, the saved copy and the
 * built-in copy. That list goes through RemoveUnusedAndSort, and the result is handed to the
 * finish callback. A good download also overwrites the saved copy, which is what a later failed
 * download falls back to.
 */
#include "ads/core/RemotePriorityAndDisabling.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include "ads/core/IAdsImplementation.h"
#include "ads/core/RemotePriorityUriProvider.h"
#include "app/core/StoreId.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/FloatText.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/services/ApplicationInfo.h"
#include "platform/engine/services/AtomicFileWriter.h"
#include "platform/engine/services/IReachability.h"
#include "platform/engine/services/IWebRequestService.h"
#include "platform/engine/services/RegularFileReader.h"
#include "platform/engine/services/Resources.h"
#include "platform/json/Utf8.h"

namespace {

// Outside text is kept printable and bounded so one bad file cannot flood or break the log.
std::string Quoted(std::string_view text) { return Utf8::Bounded(text); }

std::string SecondsText(double seconds) { return FloatText::Shortest(static_cast<float>(seconds)); }

}  // namespace

RemotePriorityAndDisabling::RemotePriorityAndDisabling(const IWebRequestService& webRequests, const IReachability& reachability,
                                                       const ApplicationInfo& applicationInfo, const Resources& resources,
                                                       RemotePrioritySettings settings)
    : _webRequests(webRequests),
      _reachability(reachability),
      _applicationInfo(applicationInfo),
      _resources(resources),
      _settings(std::move(settings)) {}

// The saved copy, the built-in copy and the download share one base name, built with the Google
// Play alias, which adds no suffix: "dressup_ads" for the DressUp game type.
std::filesystem::path RemotePriorityAndDisabling::StoreFilePath() const {
    return _applicationInfo.PersistentDataPath() / RemotePriorityUriProvider::GetFileNameFor(StoreId::STORE_GOOGLEPLAY);
}

std::string RemotePriorityAndDisabling::ResourcesFilePath() {
    return "RemotePriority/" + RemotePriorityUriProvider::GetFileNameWithoutXtFor(StoreId::STORE_GOOGLEPLAY);
}

std::string RemotePriorityAndDisabling::DownloadLink() const {
    return RemotePriorityUriProvider::GetLinkFor(_settings.serverUri, StoreId::STORE_GOOGLEPLAY);
}

void RemotePriorityAndDisabling::DebugLog(std::string_view text) { Log::Info(std::string(LOG_NAME) + " - " + std::string(text)); }

void RemotePriorityAndDisabling::DebugLogError(std::string_view text) {
    Log::Error(std::string(LOG_NAME) + " - " + std::string(text));
}

RoutineHandle RemotePriorityAndDisabling::Process(ImplementationList all, Component& corPlayer, TimeOutCallback onTimeOut,
                                                  FinishCallback onFinish) const {
    // The result is dropped: this only logs a missing or broken built-in copy on each run, even
    // when the download later succeeds and the copy is not needed.
    CheckBuiltInCopy(_resources);
    Context context;
    context.webRequests = &_webRequests;
    context.reachability = &_reachability;
    context.resources = &_resources;
    context.time = &corPlayer.GetTime();
    context.storeFilePath = StoreFilePath();
    context.link = DownloadLink();
    context.all = std::move(all);
    context.onTimeOut = std::move(onTimeOut);
    context.onFinish = std::move(onFinish);
    // Context is moved into the routine, but its pointers still refer to the services and to the
    // time of `corPlayer`, which have to stay alive until it ends.
    return corPlayer.StartCoroutine(Cor_DownloadFile(std::move(context)));
}

void RemotePriorityAndDisabling::CheckBuiltInCopy(const Resources& resources) {
    if (!LoadFromResources(resources)) {
        DebugLogError("Be carefull! 'Resources/" + ResourcesFilePath() + ".json' are not exist or not valid!");
    }
}

// Takes the context by value so that it lives in the coroutine frame; a reference to Process's
// local would dangle after the first suspension.
Routine RemotePriorityAndDisabling::Cor_DownloadFile(Context context) {
    // Puts the request and both callbacks at least a frame after the start, so neither callback
    // runs inside Process.
    co_await NextFrame{};
    std::unique_ptr<IWebRequest> request = context.webRequests->Get(context.link);
    double spentTime = 0.0;
    bool isTimeOut = false;
    // Without a network no time is counted, so the time-out cannot fire.
    while (context.reachability->InternetReachability() == NetworkReachability::NotReachable) {
        co_await NextFrame{};
    }
    while (!request->IsDone()) {
        co_await NextFrame{};
        spentTime += context.time->DeltaTime();
        // The flag makes this fire once, while the loop goes on waiting for the download. With
        // frames of 0.4 s the sum runs 0.4, 0.8, 1.2, so the time-out comes after the third frame;
        // onFinish still follows when the request is done.
        if (spentTime > TIMEOUT && !isTimeOut) {
            isTimeOut = true;
            DebugLogError("downloading is very long! We must confirm init system! Downloading will be continued and finished!");
            if (context.onTimeOut) {
                context.onTimeOut();
            }
        }
    }
    DebugLog("downloading time=" + SecondsText(spentTime));
    // Has to come before the request is released, since the text is read by reference from it. The
    // parsed InfoFile owns its strings and outlives the request.
    std::optional<InfoFile> infoFile = TakeDownload(*request, context.storeFilePath);
    request.reset();
    if (!infoFile) {
        infoFile = LoadFallback(context.storeFilePath, *context.resources);
    }
    RemotePriorityResult result;
    if (infoFile) {
        RemoveUnusedAndSort(context.all, result.used, result.removed, *infoFile);
        // Set for any file that parsed, even one with an empty list. That case puts all non-null
        // sources in `removed`, whereas having no file leaves both lists empty.
        result.applied = true;
    }
    if (context.onFinish) {
        context.onFinish(std::move(result));
    }
}

// Gives nothing both for a failed request and for a body that doesn't parse, so the caller goes to
// the fallback in either case.
std::optional<InfoFile> RemotePriorityAndDisabling::TakeDownload(const IWebRequest& request,
                                                                 const std::filesystem::path& storeFilePath) {
    if (request.Result() != WebRequestResult::Success) {
        DebugLogError("DOWNLOAD ERROR: request.result=" + std::string(ToString(request.Result())));
        if (!request.Error().empty()) {
            Log::Warning(std::string(LOG_NAME) + " - " + Quoted(request.Url()) + ": " + Quoted(request.Error()));
        }
        return std::nullopt;
    }
    const std::string& text = request.Text();
    std::optional<InfoFile> infoFile = ParseOrLog(text, "DOWNLOADED");
    if (infoFile) {
        // Only a download that parsed may replace the saved copy; the writer logs its own failures.
        AtomicFileWriter::Write(storeFilePath, text);
    }
    return infoFile;
}

std::optional<InfoFile> RemotePriorityAndDisabling::LoadFallback(const std::filesystem::path& storeFilePath,
                                                                 const Resources& resources) {
    // The saved copy comes first because it is the last download that parsed; if it is missing,
    // unreadable or invalid, the built-in copy is tried.
    if (std::optional<InfoFile> saved = LoadFromFile(storeFilePath)) {
        return saved;
    }
    return LoadFromResources(resources);
}

std::optional<InfoFile> RemotePriorityAndDisabling::LoadFromFile() const { return LoadFromFile(StoreFilePath()); }

std::optional<InfoFile> RemotePriorityAndDisabling::LoadFromResources() const { return LoadFromResources(_resources); }

std::optional<InfoFile> RemotePriorityAndDisabling::LoadFromFile(const std::filesystem::path& path) {
    RegularFileReader::Result<std::string> read = RegularFileReader::ReadText(path, InfoFile::MAX_BYTES);
    // A missing file is normal before the first good download, so it is not logged; other read
    // failures are.
    if (read.status == RegularFileReader::Status::Missing) {
        return std::nullopt;
    }
    if (!read.Ok()) {
        DebugLogError("Can't read SAVED json file '" + Quoted(path.string()) + "': it " + read.reason);
        return std::nullopt;
    }
    return ParseOrLog(read.content, "SAVED");
}

std::optional<InfoFile> RemotePriorityAndDisabling::LoadFromResources(const Resources& resources) {
    std::optional<std::string> text = resources.LoadText(ResourcesFilePath());
    if (!text) {
        return std::nullopt;
    }
    return ParseOrLog(*text, "RESOURCE's");
}

std::optional<InfoFile> RemotePriorityAndDisabling::ParseOrLog(std::string_view text, std::string_view label) {
    InfoFile infoFile;
    std::string reason;
    // The label also names the source in the parser's message. On failure the bounded text goes
    // out as an error and the exact reason as a separate warning.
    if (InfoFile::TryParse(text, infoFile, &reason, std::string(label) + " json file")) {
        return infoFile;
    }
    DebugLogError("Can't parse " + std::string(label) + " json file '" + Quoted(text) + "'");
    Log::Warning(std::string(LOG_NAME) + " - " + reason);
    return std::nullopt;
}

// Splits `all` by whether the file names each source's PriorityId. With ids [b, a] and sources a,
// c, b, `used` gets b, a and `removed` gets c. Both outputs are appended to, so pass empty lists
// for a fresh result.
void RemotePriorityAndDisabling::RemoveUnusedAndSort(const ImplementationList& all, ImplementationList& used,
                                                     ImplementationList& removed, const InfoFile& infoFile) {
    const std::vector<std::string>& ids = infoFile.AdsPriority;
    std::string sb;
    DebugLog(ListToString("APPLY:", sb, ids, [](const std::string& id) { return Quoted(id); }));
    // An id that matches no source is only logged; it doesn't stop the others from being applied.
    for (const std::string& id : ids) {
        bool found = std::any_of(all.begin(), all.end(), [&id](const IAdsImplementation* implementation) {
            return implementation != nullptr && implementation->PriorityId() == id;
        });
        if (!found) {
            DebugLogError("RemotePriority ERROR: '" + Quoted(id) + "' is not finded in implementations!");
        }
    }
    // Index of the first match, so a repeated id counts at its earliest place. An unlisted source
    // gets ids.size(), which the check below reads as "not named". The pointer must not be null.
    auto positionOf = [&ids](const IAdsImplementation* implementation) {
        return std::find(ids.begin(), ids.end(), implementation->PriorityId()) - ids.begin();
    };
    ImplementationList kept;
    for (IAdsImplementation* implementation : all) {
        if (implementation == nullptr) {
            continue;
        }
        bool listed = positionOf(implementation) < static_cast<std::ptrdiff_t>(ids.size());
        (listed ? kept : removed).push_back(implementation);
    }
    // Stable, so sources sharing one PriorityId keep their order from `all`.
    std::stable_sort(kept.begin(), kept.end(), [&positionOf](const IAdsImplementation* a, const IAdsImplementation* b) {
        return positionOf(a) < positionOf(b);
    });
    used.insert(used.end(), kept.begin(), kept.end());
    auto implId = [](const IAdsImplementation* implementation) { return implementation->ImplId(); };
    // ListToString clears and refills `sb` and returns a reference to it, so each text must be
    // logged before the next is built.
    DebugLog(ListToString("USED:", sb, used, implId));
    DebugLog(ListToString("REMOVED:", sb, removed, implId));
}
