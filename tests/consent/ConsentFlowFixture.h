/*
 * Builds a manual world holding a dispatcher, a coroutine player, the sandbox environment, the
 * consent SDK and the consent flow, then drives them frame by frame. A test passes profile
 * overrides, calls Start for the whole flow or uses Sdk directly, and moves time on with Frames or
 * Seconds. Once a form is up, Choose presses one of its buttons, and further frames carry the
 * answer back.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/GlobalCoroutinePlayer.h"
#include "app/core/MainThreadDispatcher.h"
#include "consent/AdmobConsentImplementation.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/ui/Button.h"
#include "platform/sandbox/SandboxEnvironment.h"
#include "platform/sandbox/TestAdOverlay.h"
#include "platform/ump/UmpSdk.h"
#include "tests/support/TempDir.h"

namespace dressup_test {

// The consent flow over the sandbox consent SDK on the manual timeline: the SDK's reports run when
// a frame moves time on, and reach the flow through the main-thread dispatcher a frame later.
class ConsentFlowFixture {
public:
    static constexpr double FRAME = 1.0 / 60.0;

    explicit ConsentFlowFixture(std::vector<std::string> overrides, std::string locale = "en_US",
                                const std::filesystem::path& dataFolder = {},
                                SandboxScheduler::Threading threading = SandboxScheduler::Threading::Inline) {
        _world = World::CreateManual();
        _dispatcher = &_world->CreateObject("Dispatcher").AddComponent<MainThreadDispatcher>();
        _player = &_world->CreateObject("Player").AddComponent<GlobalCoroutinePlayer>();
        SandboxSettings settings;
        settings.timing = SandboxScheduler::Timing::Manual;
        settings.threading = threading;
        settings.seed = 7;
        settings.deviceLocale = std::move(locale);
        settings.profiles.overrides = std::move(overrides);
        Resources resources(std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources");
        auto translate = [](std::string_view, std::string_view english) { return std::string(english); };
        _environment = std::make_unique<SandboxEnvironment>(*_world, SandboxProfileSet::Load(resources, settings.profiles),
                                                            settings, std::make_unique<TestAdOverlay>(*_world, translate));
        // An empty path selects the fixture's own temp folder; any other path is used as given.
        _sdk = std::make_unique<UmpSdk>(*_environment, dataFolder.empty() ? _data.Path() : dataFolder);
        _consent = std::make_shared<AdmobConsentImplementation>(*_sdk);
        // The callback holds this, so the fixture must stay where it was built; its unique_ptr
        // members and declared destructor already rule out copying and moving.
        _consent->SubscribeOnUpdateStatus([this] { ++updates; });
    }

    // The world shuts down while the consent objects still exist. They then go in reverse order of
    // construction, since the flow was built on the SDK and the SDK on the environment.
    ~ConsentFlowFixture() {
        _world->Shutdown();
        _consent.reset();
        _sdk.reset();
        _environment.reset();
    }

    void Start() { _consent->Init(*_dispatcher, *_player); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _world->Step(FRAME);
        }
    }
    // Rounds down to whole frames and adds one, so 0.5 seconds gives 30 + 1 = 31 steps and zero
    // still gives one.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / FRAME) + 1); }

    // The button of the consent form on screen, or null.
    Button* FormButton(const std::string& name) const {
        SceneObject* root = _world->Find(TestAdOverlay::ROOT_NAME);
        if (root == nullptr) {
            return nullptr;
        }
        for (const auto& child : root->Children()) {
            // Destroyed forms are passed over, and the first live one settles the result, even
            // when it lacks the button.
            if (child->Name().starts_with("ConsentForm_") && !child->IsDestroyed()) {
                SceneObject* button = child->FindChild("Card/" + name);
                return button != nullptr ? button->GetComponent<Button>() : nullptr;
            }
        }
        return nullptr;
    }
    bool IsFormOnScreen() const { return FormButton("Agree") != nullptr; }
    // Needs a form on screen, as the button is used without a null check; tests assert
    // IsFormOnScreen first.
    void Choose(bool agree) { FormButton(agree ? "Agree" : "Refuse")->OnClick().Invoke(); }

    World& GetWorld() { return *_world; }
    UmpSdk& Sdk() { return *_sdk; }
    SandboxEnvironment& Environment() { return *_environment; }
    AdmobConsentImplementation& Consent() { return *_consent; }
    const std::filesystem::path& DataFolder() const { return _data.Path(); }

    int updates = 0;

private:
    TempDir _data;
    std::unique_ptr<World> _world;
    MainThreadDispatcher* _dispatcher = nullptr;
    GlobalCoroutinePlayer* _player = nullptr;
    std::unique_ptr<SandboxEnvironment> _environment;
    std::unique_ptr<UmpSdk> _sdk;
    std::shared_ptr<AdmobConsentImplementation> _consent;
};

}  // namespace dressup_test
