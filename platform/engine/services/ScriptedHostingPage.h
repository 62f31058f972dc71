#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/IFrameListener.h"
#include "platform/engine/services/IHostingPage.h"
#include "platform/engine/services/PageValue.h"

class World;

// A stand-in for a hosting page that answers each function the game calls with scripted
// messages, delivered through PageMessenger at the start of later frames, so the whole channel
// runs in the real program. The file (--page FILE):
//   {"object": "ExternalCmdsService",
//    "answers": {"ShowAdsReward": [{"after": 2, "entry": "Recieve", "value": "OnAdsRewardClose"}]}}
// "after" is seconds of real time after the call, or after the previous answer of the same call.
class ScriptedHostingPage final : public IHostingPage, public IFrameListener {
public:
    static constexpr std::size_t MAX_BYTES = 256 * 1024;
    static constexpr int MAX_DEPTH = 6;
    static constexpr std::size_t MAX_ANSWERS = 1000;
    static constexpr double MAX_AFTER_SECONDS = 3600.0;
    static constexpr std::size_t MAX_NAME_LENGTH = 128;

    struct Answer {
        double after = 0.0;
        std::string entryPoint;
        PageValue value;
    };
    struct Script {
        std::string objectName;
        std::map<std::string, std::vector<Answer>, std::less<>> answers;
    };

    ScriptedHostingPage(World& world, Script script);

    // Null (logged, naming the file and what was wrong) when the file cannot be used.
    static std::unique_ptr<ScriptedHostingPage> Load(const std::filesystem::path& file, World& world);
    // The script, or nullopt with `error` naming `source` and the offending key.
    static std::optional<Script> Parse(std::string_view text, std::string_view source, std::string& error);

    bool IsPresent() const override { return true; }
    void CallFunction(std::string_view name) override;
    void OnFramePhase(FramePhase phase) override;

    // Every function the game called, in order.
    const std::vector<std::string>& Calls() const { return _calls; }
    std::size_t PendingCount() const { return _pending.size(); }

private:
    struct Pending {
        double dueAt = 0.0;
        std::uint64_t order = 0;
        Answer answer;
    };

    void DeliverDue();

    World& _world;
    Script _script;
    std::vector<std::string> _calls;
    std::vector<Pending> _pending;
    std::uint64_t _nextOrder = 0;
};
