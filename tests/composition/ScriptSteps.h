#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace dressup_test {

// The steps of a tester's `--script` file, written as the game's script files are. A test's own
// script derives from it (ScriptSteps<ItsScript>) to add the moves of its screens; each step
// returns that script, so steps chain.
template <typename Self>
class ScriptSteps {
public:
    Self& Wait(double seconds) { return Add({{"step", "wait"}, {"seconds", seconds}}); }
    Self& WaitFrames(int frames) { return Add({{"step", "wait"}, {"frames", frames}}); }
    // A tap, and the moment a finger takes before the next.
    Self& Tap(const std::string& path) { return TapNow(path).Wait(0.3); }
    // A tap with nothing after it: the next step runs in the next frame.
    Self& TapNow(const std::string& path) { return Add({{"step", "tap"}, {"at", path}}); }
    Self& TapAt(int x, int y) { return Add({{"step", "tap"}, {"at", {x, y}}}); }
    Self& Press(const std::string& path) { return Add({{"step", "press"}, {"at", path}}); }
    Self& Release(const std::string& path) { return Add({{"step", "release"}, {"at", path}}); }
    Self& Active(const std::string& path) { return Add({{"step", "assertActive"}, {"path", path}}); }
    Self& Inactive(const std::string& path) { return Add({{"step", "assertInactive"}, {"path", path}}); }
    Self& Missing(const std::string& path) { return Add({{"step", "assertMissing"}, {"path", path}}); }
    Self& ShowsText(const std::string& path, const std::string& text) {
        return Add({{"step", "assertText"}, {"path", path}, {"text", text}});
    }
    // Real-time latencies (an SDK's ad): the run goes on as soon as the object turns active, else fails.
    Self& UntilActive(const std::string& path, double timeout) {
        return Add({{"step", "waitUntil"}, {"active", path}, {"timeout", timeout}});
    }
    Self& UntilInactive(const std::string& path, double timeout) {
        return Add({{"step", "waitUntil"}, {"inactive", path}, {"timeout", timeout}});
    }
    Self& Screenshot(const std::filesystem::path& file) { return Add({{"step", "screenshot"}, {"file", file.string()}}); }
    Self& Background() { return Add({{"step", "background"}}); }
    Self& Foreground() { return Add({{"step", "foreground"}}); }

    std::string Text() const { return _steps.dump(1); }
    std::size_t Size() const { return _steps.size(); }

protected:
    Self& Add(nlohmann::json step) {
        _steps.push_back(std::move(step));
        return static_cast<Self&>(*this);
    }

private:
    nlohmann::json _steps = nlohmann::json::array();
};

// A script of the plain steps only.
class Script final : public ScriptSteps<Script> {};

}  // namespace dressup_test
