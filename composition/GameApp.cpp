#include "composition/GameApp.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <thread>

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_locale.h>
#include <SDL2/SDL_misc.h>
#include <SDL2/SDL_stdinc.h>

#include "ads/core/RemotePrioritySettings.h"
#include "app/core/AppStatic.h"
#include "composition/BootStrapInstaller.h"
#include "composition/ComponentCatalog.h"
#include "composition/GameDisplay.h"
#include "composition/LateModules.h"
#include "generated/BuildInfo.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/audio/ClickSound.h"
#include "platform/engine/audio/LateAudioBackend.h"
#include "platform/engine/audio/NullAudioBackend.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/ManualClock.h"
#include "platform/engine/core/SteadyClock.h"
#include "platform/engine/core/World.h"
#include "platform/engine/serialize/SceneFileLoader.h"
#include "platform/engine/services/AndroidBridge.h"
#include "platform/engine/services/ApplicationInfo.h"
#include "platform/engine/services/DeviceInfo.h"
#include "platform/engine/services/NoHostingPage.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/engine/services/ResourceFolderLocator.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/RunLogs.h"
#include "platform/engine/services/ScriptedHostingPage.h"
#include "platform/engine/services/SystemLocale.h"
#include "platform/engine/services/SystemReachability.h"
#include "platform/engine/services/TerminationSignal.h"
#include "platform/engine/services/UrlOpener.h"
#include "platform/engine/services/WebRequestService.h"
#include "platform/engine/ui/TextRasterizer.h"
#include "platform/localization/LocalizationManager.h"
#if defined(__EMSCRIPTEN__)
#include "platform/engine/audio/SdlMixerAudioBackend.h"
#endif
#include "dressup/MyAudioSettings.h"
#include "platform/engine/automation/ScriptRunner.h"
#include "platform/engine/physics2d/Physics2D.h"
#include "platform/engine/render/Screen.h"
#include "platform/gma/MobileAds.h"
#include "platform/kidoz/KidozSdk.h"
#include "platform/sandbox/SandboxEnvironment.h"
#include "platform/sandbox/TestAdOverlay.h"
#include "platform/screenshot/PictureGallery.h"
#include "platform/ump/UmpSdk.h"
#include "platform/unityads/UnityAdsSdk.h"
#include "util/ListExtensions.h"
#if defined(__EMSCRIPTEN__)
#include "platform/web/BrowserHostingPage.h"
#include "platform/web/BrowserLinks.h"
#include "platform/web/BrowserReachability.h"
#endif

namespace {

// The folder holding the running program; empty when it cannot be told.
std::filesystem::path ProgramFolder() {
    std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
    return base != nullptr ? std::filesystem::path(base.get()) : std::filesystem::path();
}

// The system's first preferred locale as "ll_CC", from SDL (which knows the platforms where the
// environment says nothing); empty when it has none.
std::string PlatformPreferredLocale() {
    std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(), &SDL_free);
    if (locales == nullptr || locales.get()->language == nullptr) {
        return {};
    }
    const SDL_Locale& first = *locales;
    return std::string(first.language) + (first.country != nullptr ? std::string("_") + first.country : std::string());
}

// --log-file, else a new file of this run among the last few: beside the data of a run given its
// own data folder (tests, sandboxes), else in the user's state folder.
std::filesystem::path LogFile(const LaunchOptions& options) {
    if (!options.logFile.empty()) {
        return options.logFile;
    }
    std::filesystem::path folder = !options.dataDir.empty() ? std::filesystem::path(options.dataDir) / "logs"
                                                            : ApplicationInfo::DefaultStateFolder(AppStatic::UniqueAppId);
    return folder.empty() ? folder : RunLogs::StartRun(folder, std::chrono::system_clock::now());
}

// The resource folder of this run; empty after `error` says where it looked.
std::filesystem::path ResourceFolder(const LaunchOptions& options, std::string& error) {
    const char* fromEnvironment = std::getenv(ResourceFolderLocator::ENVIRONMENT_VARIABLE);
    auto places = ResourceFolderLocator::Places(options.resources, fromEnvironment != nullptr ? fromEnvironment : "",
                                                ProgramFolder(), BuildInfo::RESOURCES_FROM_PROGRAM);
    std::string marker = std::string(GameApp::PROJECT_CONTEXT) + ".json";
    return ResourceFolderLocator::Find(places, marker, error).value_or(std::filesystem::path());
}

// Runs on a manual clock are meant to repeat exactly, so the engine's random draws (which house
// ad is promoted, for one) repeat too.
constexpr std::uint32_t MANUAL_CLOCK_RANDOM_SEED = 5489;
// The clip every tap of the dress-up screen plays (TapSound), lent to the framework's screens.
constexpr const char* TAP_CLICK_CLIP = "Audio/click";

ApplicationInfo::Settings AppSettings(const LaunchOptions& options) {
    ApplicationInfo::Settings settings;
    settings.identifier = AppStatic::UniqueAppId;
    settings.version = std::string(BuildInfo::VERSION);
    settings.productName = std::string(BuildInfo::PRODUCT_NAME);
    settings.companyName = "Tavira";
    settings.persistentDataPath = options.dataDir;
#if defined(__EMSCRIPTEN__)
    // The browser build is the web player: a platform the screenshot button has no form for.
    settings.platform = RuntimePlatform::WebGLPlayer;
#else
    settings.platform = RuntimePlatform::Android;
#endif
    return settings;
}

}  // namespace

GameApp::GameApp(LaunchOptions options, WebRequestsFactory webRequests)
    : _options(std::move(options)), _webRequests(std::move(webRequests)) {}

GameApp::~GameApp() { Stop(); }

bool GameApp::Start() {
    try {
        _applicationInfo = std::make_unique<ApplicationInfo>(AppSettings(_options));
        _applicationInfo->EnsureDataFolder();
        if (std::filesystem::path logFile = LogFile(_options); !logFile.empty()) {
            Log::OpenFile(logFile.string());
        }
        std::string resourceError;
        std::filesystem::path resourceFolder = ResourceFolder(_options, resourceError);
        if (resourceFolder.empty()) {
            Log::Error("Start-up failed: " + resourceError);
            return false;
        }
        Log::Info("Resources - using " + resourceFolder.string());
        _resources = std::make_unique<Resources>(resourceFolder);
        _preferences = std::make_unique<PreferenceStore>(_applicationInfo->PersistentDataPath() / "prefs.json");
#if defined(__EMSCRIPTEN__)
        _reachability = std::make_unique<BrowserReachability>(_options.offline);
#else
        _reachability = std::make_unique<SystemReachability>(_options.offline);
#endif
        std::unique_ptr<IClock> clock;
        if (_options.dt) {
            clock = std::make_unique<ManualClock>();
            ListExtensions::Generator().seed(MANUAL_CLOCK_RANDOM_SEED);
        } else {
            clock = std::make_unique<SteadyClock>();
        }
        _world = std::make_unique<World>(std::move(clock));
        _display = std::make_unique<GameDisplay>(_options, *_resources);
        _display->Attach(*_world);
        _world->AddFrameListener(*this);
        ComponentCatalog::RegisterAll(_types);
        _loader = std::make_unique<SceneFileLoader>(*_world, *_resources, _types);
        _loader->SetAssetLoaders(&_display->Assets());
        _world->Scenes().SetSource(_loader.get());
        // A real-time run reads and builds the next scene while the current one keeps showing;
        // a manual-clock run switches in the frame that asks, as it must repeat exactly.
        _world->Scenes().SetBackgroundLoads(!_options.dt);
        if (!StartHostingPage()) {
            return false;
        }
#if !defined(__EMSCRIPTEN__)
        _lateModules = std::make_unique<LateModules>(!_options.headless, !_options.headless && !_options.dt);
#endif
        StartServices();
        if (!_options.script.empty()) {
            _script =
                ScriptRunner::Load(_options.script, *_world, _display->GetInput(), _display->GetScreen(), _display->Capture());
            if (_script == nullptr) {
                return false;
            }
            _world->AddFrameListener(*_script);
        }
        if (!_world->Scenes().LoadSceneNow(FIRST_SCENE)) {
            Log::Error(std::string("Start-up failed: the first scene '") + FIRST_SCENE + "' could not be loaded");
            return false;
        }
    } catch (const std::exception& error) {
        Log::Error(std::string("Start-up failed: ") + error.what());
        return false;
    }
    return true;
}

bool GameApp::StartHostingPage() {
#if defined(__EMSCRIPTEN__)
    if (_options.page.empty()) {
        auto browser = std::make_unique<BrowserHostingPage>(*_world);
        _world->AddFrameListener(*browser);
        _pageFrames = browser.get();
        _page = std::move(browser);
        return true;
    }
#endif
    if (_options.page.empty()) {
        _page = std::make_unique<NoHostingPage>();
        return true;
    }
    std::unique_ptr<ScriptedHostingPage> scripted = ScriptedHostingPage::Load(_options.page, *_world);
    if (scripted == nullptr) {
        return false;
    }
    _world->AddFrameListener(*scripted);
    _pageFrames = scripted.get();
    _page = std::move(scripted);
    return true;
}

void GameApp::StartServices() {
    _container = std::make_unique<DiContainer>(*_world);
    _container->Bind<World>().AsSelf().FromInstance(*_world);
    _container->Bind<Resources>().AsSelf().FromInstance(*_resources);
    _container->Bind<PreferenceStore>().AsSelf().FromInstance(*_preferences);
    _container->Bind<ApplicationInfo>().AsSelf().FromInstance(*_applicationInfo);
    _container->Bind<IReachability>().AsSelf().FromInstance(*_reachability);
    _container->Bind<IWebRequestService>().AsSelf().FromFactory([this](DiContainer&) -> std::unique_ptr<IWebRequestService> {
        if (_webRequests) {
            return _webRequests(*_world);
        }
        return std::make_unique<WebRequestService>();
    });
    _container->Bind<RemotePrioritySettings>().AsSelf().FromFactory([url = _options.remotePriorityUrl](DiContainer&) {
        auto settings = std::make_unique<RemotePrioritySettings>();
        if (!url.empty()) {
            settings->serverUri = url;
        }
        return settings;
    });
    _display->Bind(*_container);
    _container->Bind<SceneFileLoader>().AsSelf().FromInstance(*_loader);
    _container->Bind<DeviceInfo>().AsSelf().FromNew();
    _container->Bind<PictureGallery>().AsSelf().FromFactory(
        [folder = _options.galleryDir, product = _applicationInfo->ProductName()](DiContainer&) {
            return std::make_unique<PictureGallery>(PictureGallery::ForProduct(product, folder));
        });
    _container->Bind<TextRasterizer>().AsSelf().FromNew();
    _container->Bind<IHostingPage>().AsSelf().FromInstance(*_page);
    _world->SetInstanceResolver(_container.get());
    BindMediaServices();
    BindSandbox();

    SceneObject* context = _loader->LoadTemplate(PROJECT_CONTEXT);
    if (context == nullptr) {
        throw DiError(std::string("the start-up context ") + PROJECT_CONTEXT + " could not be loaded");
    }
    SceneObject& installerObject = _world->Instantiate(*context);
    _world->DontDestroyOnLoad(installerObject);
    auto* installer = installerObject.GetComponent<BootStrapInstaller>();
    if (installer == nullptr) {
        throw DiError(std::string(PROJECT_CONTEXT) + " holds no BootStrapInstaller");
    }
    installer->InstallBindings(*_container);
    _container->ResolveRoots();
    _container->InitializeAll();
}

void GameApp::BindMediaServices() {
    AndroidBridge::Settings android;
    android.sdkInt = _options.androidSdk;
    android.storagePermissionGranted = _options.grantStorage;
    android.locale =
        _options.lang.empty() ? SystemLocale::Resolve(PlatformPreferredLocale()) : SystemLocale::Normalize(_options.lang);
    _container->Bind<AndroidBridge>().AsSelf().FromFactory(
        [android](DiContainer&) { return std::make_unique<AndroidBridge>(android); });
    _container->Bind<LocalizationManager>().AsSelf().FromFactory([locale = android.locale](DiContainer& container) {
        return std::make_unique<LocalizationManager>(container.Resolve<Resources>(), locale);
    });
    bool headless = _options.headless;
    // Headless runs and tests record the addresses instead of starting the desktop's handler.
    _container->Bind<UrlOpener>().AsSelf().FromFactory([headless](DiContainer&) {
        UrlOpener::Settings settings;
        settings.mode = headless ? UrlOpener::Mode::Record : UrlOpener::Mode::Launch;
#if defined(__EMSCRIPTEN__)
        settings.launch = &BrowserLinks::Open;
#else
        // SDL_OpenURL waits for the desktop's handler, which may take a while: it runs off the
        // main thread, and SDL collects the handler itself.
        settings.launch = [](const std::string& url, std::string&) {
            std::thread([url]() {
                if (SDL_OpenURL(url.c_str()) != 0) {
                    Log::Error("UrlOpener - the desktop could not open '" + url + "': " + SDL_GetError());
                }
            }).detach();
            return true;
        };
#endif
        return std::make_unique<UrlOpener>(settings);
    });
    _container->Bind<Physics2D>().AsSelf().FromFactory(
        [](DiContainer& container) { return std::make_unique<Physics2D>(container.Resolve<World>()); });
    // Headless runs stay silent without touching a device; a window plays through SDL_mixer,
    // which itself falls back to silence when no device opens. On the desktop the mixer is in the
    // sound module (LateModules): in a real-time window run it opens after the first frame, and
    // sounds wait for it till then.
    _container->Bind<AudioSystem>().AsSelf().FromFactory([this, headless](DiContainer& container) {
        std::unique_ptr<IAudioBackend> backend;
        if (headless) {
            backend = std::make_unique<NullAudioBackend>();
        } else {
#if defined(__EMSCRIPTEN__)
            backend = std::make_unique<SdlMixerAudioBackend>([](std::string_view line) { Log::Warning(line); });
#else
            auto late = std::make_unique<LateAudioBackend>();
            _lateSound = late.get();
            if (_lateModules != nullptr) {
                _lateModules->HandOver(*late);
            }
            backend = std::move(late);
#endif
        }
        auto audio = std::make_unique<AudioSystem>(container.Resolve<Resources>(), std::move(backend));
        World& world = container.Resolve<World>();
        audio->FollowApplicationPause(world.OnApplicationPauseChanged(), world.IsApplicationPaused());
        return audio;
    });
    // The framework's screens (the parental gate) click with the game's clip, under the game's
    // sound switch, which they cannot reach themselves.
    _container->Bind<ClickSound>().AsSelf().FromFactory([](DiContainer& container) {
        auto click = std::make_unique<ClickSound>(container.Resolve<AudioSystem>());
        World& world = container.Resolve<World>();
        click->Install(TAP_CLICK_CLIP, [&world] { return MyAudioSettings::IsSoundOn(world); });
        return click;
    });
}

// The ad and consent SDKs are sandbox stand-ins: on a manual clock they keep to it and draw from
// a fixed seed, so scripted runs repeat exactly.
void GameApp::BindSandbox() {
    SandboxSettings settings;
#if defined(__EMSCRIPTEN__)
    // A page starts no threads: the stand-ins answer on the page's thread at the start of a
    // frame, on a timeline moved by each frame's real time.
    settings.timing = SandboxScheduler::Timing::Manual;
    settings.threading = SandboxScheduler::Threading::Inline;
#else
    settings.timing = _options.dt ? SandboxScheduler::Timing::Manual : SandboxScheduler::Timing::RealTime;
    settings.threading = SandboxScheduler::Threading::Worker;
#endif
    settings.seed = _options.dt ? MANUAL_CLOCK_RANDOM_SEED : 0;
    settings.profiles.file = _options.sandbox;
    settings.profiles.overrides = _options.sandboxSet;
    settings.deviceLocale = _container->Resolve<AndroidBridge>().DefaultLocaleString();
    _container->Bind<SandboxEnvironment>().AsSelf().FromFactory([this, settings](DiContainer& container) {
        World& world = container.Resolve<World>();
        auto translate = [&container](std::string_view term, std::string_view english) {
            return container.Resolve<LocalizationManager>().TryGetTranslation(term).value_or(std::string(english));
        };
        auto sandbox = std::make_unique<SandboxEnvironment>(
            world, SandboxEnvironment::LoadProfiles(container.Resolve<Resources>(), settings), settings,
            std::make_unique<TestAdOverlay>(world, translate));
        _sandbox = sandbox.get();
        return sandbox;
    });
    _container->Bind<UnityAdsSdk>().AsSelf().FromFactory(
        [](DiContainer& container) { return std::make_unique<UnityAdsSdk>(container.Resolve<SandboxEnvironment>()); });
    _container->Bind<KidozSdk>().AsSelf().FromFactory(
        [](DiContainer& container) { return std::make_unique<KidozSdk>(container.Resolve<SandboxEnvironment>()); });
    _container->Bind<UmpSdk>().AsSelf().FromFactory([](DiContainer& container) {
        return std::make_unique<UmpSdk>(container.Resolve<SandboxEnvironment>(),
                                        container.Resolve<ApplicationInfo>().PersistentDataPath());
    });
    _container->Bind<GoogleMobileAds::MobileAds>().AsSelf().FromFactory([](DiContainer& container) {
        return std::make_unique<GoogleMobileAds::MobileAds>(container.Resolve<SandboxEnvironment>(),
                                                            &container.Resolve<Screen>());
    });
}

bool GameApp::IsFinished() const {
    const Time& time = _world->GetTime();
    if (_world->IsQuitRequested()) {
        return true;
    }
    if (TerminationSignal::IsRequested()) {
        Log::Info("Quit: signal " + std::to_string(TerminationSignal::Received()) + " received");
        return true;
    }
    if (_options.frames && time.FrameCount() >= *_options.frames) {
        return true;
    }
    return _options.seconds && time.PreciseRealtime() >= *_options.seconds;
}

bool GameApp::Tick() {
    if (IsFinished()) {
        return false;
    }
    if (_options.dt) {
        _world->Step(*_options.dt);
    } else {
        _world->Frame();
    }
    return true;
}

void GameApp::Run() {
    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    while (Tick()) {
        if (_options.dt) {
            continue;
        }
        // An idle game must not spin a core: frames are paced at 60 per second, 10 when unfocused.
        nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_display->FrameSeconds()));
        auto now = Clock::now();
        if (nextFrame > now) {
            std::this_thread::sleep_until(nextFrame);
        } else {
            nextFrame = now;
        }
    }
    EndRun();
}

void GameApp::EndRun() {
    if (_script != nullptr && !_script->Succeeded()) {
        if (!_script->HasFailed()) {
            Log::Error("Script '" + _options.script + "' did not finish: the run ended at step " +
                       std::to_string(_script->CurrentStep()));
        }
        _exitCode = 1;
    }
}

void GameApp::Stop() {
    if (_stopped) {
        return;
    }
    _stopped = true;
    // The SDK stand-ins' threads hand their reports to services that live in the world (the
    // main-thread dispatcher, the ad units): they end before the world's shutdown frees those.
    if (_sandbox != nullptr) {
        _sandbox->StopWorkers();
    }
    if (_world != nullptr) {
        _world->Shutdown();
    }
    if (_preferences != nullptr) {
        _preferences->Flush();
    }
    // Its thread may still be opening a module, and a backend it made but did not hand over
    // must close before the display does.
    _lateModules.reset();
    _lateSound = nullptr;
    _container.reset();
    _sandbox = nullptr;
    if (_world != nullptr) {
        if (_script != nullptr) {
            _world->RemoveFrameListener(*_script);
        }
        if (_pageFrames != nullptr) {
            _world->RemoveFrameListener(*_pageFrames);
        }
        _world->RemoveFrameListener(*this);
        if (_display != nullptr) {
            _display->Detach(*_world);
        }
    }
    _world.reset();
    _display.reset();
    Log::Info("Stopped");
}

void GameApp::OnFramePhase(FramePhase phase) {
    if (phase != FramePhase::EndOfFrame) {
        return;
    }
    if (_preferences->IsDirty()) {
        _preferences->Flush();
    }
    if (_lateModules != nullptr) {
        _lateModules->OnFrameEnd(_lateSound);
    }
}
