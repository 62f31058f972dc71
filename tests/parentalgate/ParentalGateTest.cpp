/*
 * Drives the gate as a player would, with a mouse moved and pressed frame by frame over the
 * shipped prefab. The fixture binds the services, registers component types and asset loaders,
 * then loads the template and instantiates it. Press, Frames and Release feed the input before
 * each world step, and Hold strings them together over an object found by path. Tests read the
 * challenge from the gate to know which button is right, then count how often the pass and cancel
 * callbacks ran.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "parentalgate/GateChallenge.h"
#include "parentalgate/HoldToConfirm.h"
#include "parentalgate/ParentalGate.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/audio/ClickSound.h"
#include "platform/engine/audio/NullAudioBackend.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenDrawables.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/serialize/AssetLoaders.h"
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/serialize/SceneFileLoader.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/TextRasterizer.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/localization/Localize.h"
#include "tests/engine/ui/UiComponentTypes.h"
#include "tests/support/BindingResolver.h"
#include "tests/support/TempDir.h"

namespace {

constexpr double FRAME = 1.0 / 30.0;
// The first segment stands for the gate's root, which Object skips.
const std::string PANEL = "ParentalGate/View/Panel/";

TEST(GateChallengeTest, OffersTheSumAndThreeDistinctPositiveWrongAnswers) {
    // A fixed seed gives the same 500 questions on each run.
    std::mt19937 random(7);
    std::set<int> sums;
    for (int round = 0; round < 500; ++round) {
        GateChallenge challenge = GateChallenge::Make(random);
        ASSERT_GE(challenge.first, GateChallenge::MIN_TERM);
        ASSERT_LE(challenge.second, GateChallenge::MAX_TERM);
        // A set drops duplicates and sorts, so an unchanged size proves the choices distinct and
        // its first element is the smallest, which covers the others in the check against zero.
        std::set<int> distinct(challenge.choices.begin(), challenge.choices.end());
        ASSERT_EQ(distinct.size(), challenge.choices.size());
        ASSERT_GT(*distinct.begin(), 0);
        ASSERT_EQ(challenge.choices[static_cast<std::size_t>(challenge.correctIndex)], challenge.Answer());
        sums.insert(challenge.Answer());
    }
    EXPECT_GT(sums.size(), 10u);  // the question changes
}

// The shipped gate template on a 540 x 960 screen, with a mouse the test moves frame by frame.
class ParentalGateTest : public ::testing::Test {
protected:
    // Order matters here: the services are bound before the world gets the resolver, and the
    // component types and the sprite loader are registered before the template that needs them is
    // loaded.
    ParentalGateTest()
        : resources(std::filesystem::path(DRESSUP_SOURCE_DIR) / "resources"),
          preferences(folder.Path() / "prefs.json"),
          localization(resources, "en_US") {
        screen.SetSize(540, 960);
        resolver.Bind(screen);
        resolver.Bind(drawables);
        resolver.Bind(input);
        resolver.Bind(rasterizer);
        resolver.Bind(preferences);
        resolver.Bind(localization);
        resolver.Bind(audio);
        resolver.Bind(click);
        world->SetInstanceResolver(&resolver);
        // The component types of the gate's prefab.
        types.Register<ParentalGate>();
        types.Register<HoldToConfirm>();
        types.Register<Localize>();
        types.Register<AudioSource>();
        ui_test::RegisterUiComponentTypes(types);
        // Pictures do not matter here, only where things are.
        assets.Register<Sprite>([](const std::string& path) {
            // A 2 x 2 picture has four pixels of four bytes, hence 16 bytes, all 255 for opaque
            // white. No image file is read.
            return Sprite::Create(std::make_shared<Texture>(RgbaImage{2, 2, std::vector<std::uint8_t>(16, 255)}, path));
        });
        loader.SetAssetLoaders(&assets);
        world->CreateObject("EventSystem").AddComponent<EventSystem>();
        SceneObject* original = loader.LoadTemplate("Prefabs/ParentalGate");
        EXPECT_NE(original, nullptr);
        // The tests use a live copy of the template, not the template itself.
        gate = world->Instantiate(*original).GetComponent<ParentalGate>();
        Frames(1);
    }
    // A destructor's body runs before any member is destroyed, so the world shuts down while its
    // services, the resolver and the loader still exist.
    ~ParentalGateTest() override { world->Shutdown(); }

    // The pointer is fed again in each frame, so a test moves the mouse by assigning to it.
    // Buttons are not touched, which leaves a press from Press held until Release.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            input.BeginFrame();
            input.SetMousePosition(pointer);
            world->Step(FRAME);
        }
    }
    // An object of the gate by its path from the gate's root, inactive ones included.
    SceneObject* Object(const std::string& path) const {
        SceneObject* at = &gate->GetSceneObject();
        // Drops everything up to the first slash: "ParentalGate/View/Panel/Cancel" is searched as
        // View, Panel, Cancel from the gate down. Without a slash, find gives npos, adding 1 wraps
        // to 0 and the whole path is kept as a child's name.
        std::string rest = path.substr(path.find('/') + 1);
        while (at != nullptr && !rest.empty()) {
            std::size_t slash = rest.find('/');
            std::string name = rest.substr(0, slash);
            rest = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
            SceneObject* next = nullptr;
            // The loop does not stop at a match, so the last of several children with one name
            // wins. With no match, next stays null, the walk ends and the caller gets null.
            for (const auto& child : at->Children()) {
                if (child->Name() == name) {
                    next = child.get();
                }
            }
            at = next;
        }
        return at;
    }
    Vector2 CenterOf(const std::string& path) {
        SceneObject* object = Object(path);
        EXPECT_NE(object, nullptr) << path;
        // Read from the current layout, so a test that resizes the screen has to run a frame
        // first. An unknown path fails the test and gives a default vector, so the caller does not
        // crash.
        return object != nullptr ? object->GetComponent<RectTransform>()->ScreenRect().Center() : Vector2();
    }
    void Press(Vector2 at) {
        // Remembered so that the Frames calls that follow keep the mouse here and do not slide it
        // off the button.
        pointer = at;
        input.BeginFrame();
        input.SetMousePosition(at);
        input.PressMouseButton(0);
        world->Step(FRAME);
    }
    void Release() {
        input.BeginFrame();
        input.SetMousePosition(pointer);
        input.ReleaseMouseButton(0);
        world->Step(FRAME);
    }
    // The position is taken once, before the press. The frame count is cut to a whole number: 3.2
    // seconds are about 96 frames, comfortably above the 90 of the three-second hold.
    void Hold(const std::string& path, double seconds) {
        Press(CenterOf(path));
        Frames(static_cast<int>(seconds / FRAME));
        Release();
    }
    std::string Answer(int index) const { return PANEL + "Answer" + std::to_string(index); }
    std::string AnswerText(int index) { return Object(Answer(index) + "/Label")->GetComponent<Text>()->GetText(); }

    // Members are built in this order whatever the initializer list says, and later ones use
    // earlier ones: the preferences need the folder, the localization and audio need the
    // resources, and the loader needs the world.
    dressup_test::TempDir folder;
    Screen screen;
    ScreenDrawables drawables;
    Input input;
    TextRasterizer rasterizer;
    Resources resources;
    PreferenceStore preferences;
    LocalizationManager localization;
    AudioSystem audio{resources, std::make_unique<NullAudioBackend>()};
    ClickSound click{audio};
    dressup_test::BindingResolver resolver;
    std::unique_ptr<World> world = World::CreateManual();
    ComponentTypeRegistry types;
    SceneFileLoader loader{*world, resources, types};
    AssetLoaders assets;
    // Points into the world, which owns the object it belongs to.
    ParentalGate* gate = nullptr;
    Vector2 pointer;
    int passed = 0;
    int cancelled = 0;
};

TEST_F(ParentalGateTest, OnlyTheRightAnswerHeldThreeSecondsLetsThrough) {
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->IsEnabled());  // on by default
    EXPECT_FALSE(gate->IsShowing());
    gate->RequestPass([this] { ++passed; }, [this] { ++cancelled; });
    // One frame lets the requested gate be laid out before its buttons are looked up.
    Frames(1);
    ASSERT_TRUE(gate->IsShowing());
    const GateChallenge& challenge = gate->Challenge();
    EXPECT_EQ(Object(PANEL + "Sum")->GetComponent<Text>()->GetText(), gate->SumInWords(challenge));
    EXPECT_EQ(AnswerText(challenge.correctIndex), std::to_string(challenge.Answer()));
    int right = challenge.correctIndex;

    // Taps and a hold released early never answer.
    for (int i = 0; i < 5; ++i) {
        Hold(Answer(right), 0.1);
    }
    // Five taps of 0.1 seconds and this hold add up to three seconds, so a gate that carried
    // progress from one press to the next would let through here.
    Hold(Answer(right), 2.5);
    EXPECT_EQ(passed, 0);
    EXPECT_TRUE(gate->IsShowing());

    // A wrong answer held through asks another sum.
    int wrong = (right + 1) % GateChallenge::CHOICES;
    // A copy, so the old question can still be compared after the gate has asked another.
    GateChallenge before = challenge;
    Hold(Answer(wrong), 3.2);
    EXPECT_EQ(passed, 0);
    EXPECT_TRUE(gate->IsShowing());
    // Any difference will do, since a new question may happen to share a term with the old one.
    EXPECT_TRUE(gate->Challenge().first != before.first || gate->Challenge().second != before.second ||
                gate->Challenge().choices != before.choices);

    // The right answer may now be on another button, so its index is read again.
    Hold(Answer(gate->Challenge().correctIndex), 3.2);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(gate->IsShowing());
}

TEST_F(ParentalGateTest, SlidingOffTheAnswerStartsTheHoldOver) {
    gate->RequestPass([this] { ++passed; });
    Frames(1);
    Press(CenterOf(Answer(gate->Challenge().correctIndex)));
    Frames(60);              // two seconds
    pointer = {5.0f, 5.0f};  // off the button, onto the backdrop
    Frames(3);
    pointer = CenterOf(Answer(gate->Challenge().correctIndex));
    // The two seconds from before and these 1.5 make 3.5, enough to pass if the hold merely paused
    // while the pointer was away.
    Frames(45);  // back on it, still pressed: no press began here
    Release();
    EXPECT_EQ(passed, 0);
}

TEST_F(ParentalGateTest, CancelReturnsToPlayAndASecondRequestCancelsTheFirst) {
    gate->RequestPass([this] { ++passed; }, [this] { ++cancelled; });
    // The second request counts in tens, so each total shows whose callbacks ran: 1 is the first
    // request alone, 11 is both.
    gate->RequestPass([this] { passed += 10; }, [this] { cancelled += 10; });
    EXPECT_EQ(cancelled, 1);
    Frames(1);
    // One frame of pressing is enough for Cancel, which unlike an answer needs no hold.
    Press(CenterOf(PANEL + "Cancel"));
    Release();
    EXPECT_EQ(cancelled, 11);
    EXPECT_EQ(passed, 0);
    EXPECT_FALSE(gate->IsShowing());
}

TEST_F(ParentalGateTest, SwitchedOffItPassesAtOnceAndTheSwitchIsKept) {
    gate->SetEnabled(false);
    gate->RequestPass([this] { ++passed; });
    // No frame has run since the request, so the callback came from within RequestPass itself.
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(gate->IsShowing());
    // The fallback is 1, so a 0 can only be the stored switch.
    EXPECT_EQ(preferences.GetInt(ParentalGate::ENABLED_KEY, 1), 0);
}

TEST_F(ParentalGateTest, RandomTapsAnywhereNeverPass) {
    gate->RequestPass([this] { ++passed; }, [this] { ++cancelled; });
    // The seed fixes the generator, but the standard leaves the distribution's arithmetic to the
    // library, so the exact points may differ between platforms.
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> x(0.0f, 540.0f);
    std::uniform_real_distribution<float> y(0.0f, 960.0f);
    for (int tap = 0; tap < 1000; ++tap) {
        // A tap that cancels closes the gate; without a new request the remaining taps would hit
        // nothing and prove little.
        if (!gate->IsShowing()) {
            gate->RequestPass([this] { ++passed; }, [this] { ++cancelled; });
        }
        Press({x(random), y(random)});
        Release();
    }
    EXPECT_EQ(passed, 0);
    EXPECT_GT(cancelled, 0);  // the taps did reach the gate's buttons
}

// A landscape window lays the gate out wide, the words beside the four numbers: every button is
// at least 64 pixels each way and on screen, and the right answer held still lets through. A
// portrait window gets the template's placement back.
TEST_F(ParentalGateTest, InALandscapeWindowEveryButtonIsBigAndTheAnswerStillPasses) {
    // Taken before any resize, as the reference for the last check. The gate is not showing yet,
    // but Object finds inactive objects too.
    const Vector2 portraitCancel = Object(PANEL + "Cancel")->GetComponent<RectTransform>()->AnchoredPosition();
    int expected = 0;
    for (auto [width, height] : {std::pair{800, 600}, std::pair{960, 540}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        screen.SetSize(width, height);
        gate->RequestPass([this] { ++passed; });
        Frames(1);
        Rect window(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
        std::vector<std::string> targets = {PANEL + "Cancel"};
        for (int i = 0; i < GateChallenge::CHOICES; ++i) {
            targets.push_back(Answer(i));
        }
        for (const std::string& path : targets) {
            Rect box = Object(path)->GetComponent<RectTransform>()->ScreenRect();
            // Half a pixel of tolerance allows for rounding in the scaled layout.
            EXPECT_GE(std::min(box.width, box.height), 64.0f - 0.5f) << path;
            EXPECT_TRUE(box.x >= window.x && box.XMax() <= window.XMax() && box.y >= window.y && box.YMax() <= window.YMax())
                << path << " is off the screen";
        }
        Rect panel = Object("ParentalGate/View/Panel")->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_TRUE(panel.y >= 0.0f && panel.YMax() <= static_cast<float>(height)) << "the panel is cut off";
        Hold(Answer(gate->Challenge().correctIndex), 3.2);
        // The count rises by one per window size, so a hold that failed in one window, or passed
        // twice, is caught there.
        EXPECT_EQ(passed, ++expected);
    }
    screen.SetSize(540, 960);
    // An empty callback will do, because this request serves to show and lay out the gate and is
    // not answered.
    gate->RequestPass(nullptr);
    Frames(1);
    EXPECT_EQ(Object(PANEL + "Cancel")->GetComponent<RectTransform>()->AnchoredPosition(), portraitCancel);
}

TEST_F(ParentalGateTest, TheSumIsWordedInEveryShippedLanguage) {
    GateChallenge challenge;
    for (const std::string& language : localization.Languages()) {
        localization.SetCurrentLanguage(language);
        // The first term runs through its whole range while the second stays at the maximum, so
        // each number's word is tried without going through all pairs.
        for (int first = GateChallenge::MIN_TERM; first <= GateChallenge::MAX_TERM; ++first) {
            challenge.first = first;
            challenge.second = GateChallenge::MAX_TERM;
            std::string words = gate->SumInWords(challenge);
            // A digit would mean a number left without its word, and a brace a placeholder that
            // was not filled in.
            EXPECT_EQ(words.find_first_of("0123456789{}"), std::string::npos) << language << ": " << words;
        }
    }
}

}  // namespace
