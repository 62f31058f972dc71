#pragma once
#include <functional>
#include <memory>

#include "composition/LaunchOptions.h"
#include "platform/engine/core/IFrameListener.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"

class ApplicationInfo;
class DiContainer;
class GameDisplay;
class IHostingPage;
class IReachability;
class IWebRequestService;
class LateAudioBackend;
class LateModules;
class PreferenceStore;
class SandboxEnvironment;
class ScriptRunner;
class Resources;
class SceneFileLoader;
class World;

// One run of the game: the platform services, the world, the service container, the first scene
// and the frame loop.
class GameApp final : private IFrameListener {
public:
    static constexpr const char* FIRST_SCENE = "Loading";
    static constexpr const char* PROJECT_CONTEXT = "Prefabs/ProjectContext";
    static constexpr double PACED_FRAME_SECONDS = 1.0 / 60.0;

    // Makes the service the game's downloads go through; without one, the real web requests.
    using WebRequestsFactory = std::function<std::unique_ptr<IWebRequestService>(World& world)>;

    explicit GameApp(LaunchOptions options, WebRequestsFactory webRequests = nullptr);
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;
    ~GameApp() override;

    // False after logging one clear error line; nothing is left half started that matters.
    bool Start();
    // Runs frames until a limit of the options is reached or the game quits, paced in real time
    // unless the options step a manual clock. The loop of the desktop: Tick, then wait.
    void Run();
    // One frame: false, with nothing run, once the run is over (a limit reached, the game quit, a
    // signal). A browser build calls it once per animation frame in place of Run.
    bool Tick();
    // What the run ended with, once Tick said false: sets ExitCode from the script's outcome.
    void EndRun();
    // Runs the exit hooks and writes what is unsaved.
    void Stop();
    // What the program should exit with: non-zero when the script failed or did not finish.
    int ExitCode() const { return _exitCode; }

    World& GetWorld() { return *_world; }
    DiContainer& Container() { return *_container; }
    PreferenceStore& Preferences() { return *_preferences; }
    const Resources& GetResources() const { return *_resources; }
    GameDisplay& Display() { return *_display; }

private:
    void OnFramePhase(FramePhase phase) override;
    bool StartHostingPage();
    void StartServices();
    void BindMediaServices();
    void BindSandbox();
    bool IsFinished() const;

    LaunchOptions _options;
    WebRequestsFactory _webRequests;
    std::unique_ptr<Resources> _resources;
    std::unique_ptr<ApplicationInfo> _applicationInfo;
    std::unique_ptr<PreferenceStore> _preferences;
    std::unique_ptr<IReachability> _reachability;
    std::unique_ptr<GameDisplay> _display;
    std::unique_ptr<World> _world;
    ComponentTypeRegistry _types;
    std::unique_ptr<SceneFileLoader> _loader;
    std::unique_ptr<IHostingPage> _page;
    IFrameListener* _pageFrames = nullptr;  // _page, when it takes part in frames
    std::unique_ptr<DiContainer> _container;
    std::unique_ptr<LateModules> _lateModules;  // desktop builds
    LateAudioBackend* _lateSound = nullptr;     // the audio system's backend until the sound module is in
    SandboxEnvironment* _sandbox = nullptr;     // the container's, once an SDK stand-in asked for it
    bool _stopped = false;
    std::unique_ptr<ScriptRunner> _script;
    int _exitCode = 0;
};
