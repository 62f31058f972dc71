#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "composition/GameApp.h"
#include "composition/GameDisplay.h"
#include "dressup/Doll.h"
#include "dressup/EquippableItem.h"
#include "dressup/EquippableItemGroup.h"
#include "dressup/GameDressUp.h"
#include "dressup/MyAudioSettings.h"
#include "parentalgate/GateChallenge.h"
#include "parentalgate/ParentalGate.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/audio/NullAudioBackend.h"
#include "platform/engine/automation/ScriptParser.h"
#include "platform/engine/automation/ScriptRunner.h"
#include "platform/engine/core/IFrameListener.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/services/ApplicationInfo.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextRasterizer.h"
#include "platform/localization/LocalizationManager.h"
#include "tests/composition/HeadlessOptions.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourcesWithoutHouseAds.h"
#include "tests/support/TempDir.h"

namespace dress_up_scene_test {

constexpr double FRAME = 1.0 / 60.0;
constexpr double WAIT_STEP = 0.1;
const std::string ITEMS = "Canvas/BottomPanel/ScrollRectItems/PanelItems/";
const std::string GROUPS = "Canvas/BottomPanel/ScrollRectItemGroups/PanelItemGroups/";
const std::string HOUSE_REWARD = "AdsService/CrossPromoAdsView/Reward";

// Plays pointer presses and releases into Input during the input poll, after the window's own
// events have been read, as a finger would.
class Pointer final : public IFrameListener {
public:
    explicit Pointer(Input& input) : _input(input) {}

    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }
    void Press(Vector2 at) { _queue.push_back({at, true}); }
    void Release(Vector2 at) { _queue.push_back({at, false}); }
    bool IsIdle() const { return _queue.empty(); }

    void OnFramePhase(FramePhase phase) override {
        if (phase != FramePhase::InputPoll || _queue.empty()) {
            return;
        }
        auto [at, press] = _queue.front();
        _queue.pop_front();
        _input.SetMousePosition(at);
        press ? _input.PressMouseButton(0) : _input.ReleaseMouseButton(0);
    }

private:
    Input& _input;
    std::deque<std::pair<Vector2, bool>> _queue;
};

// The shipped dress-up scene, run headless as the game runs it, played through its own buttons.
class DressUpScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The flows here are the game's own; house ads have their own tests.
        LaunchOptions options = HeadlessOptions(_data.Path(), dressup_test::ResourcesWithoutHouseAds(_data.Path()));
        options.galleryDir = (_data.Path() / "gallery").string();
        _app = std::make_unique<GameApp>(options);
        ASSERT_TRUE(_app->Start());
        _pointer = std::make_unique<Pointer>(_app->Display().GetInput());
        World().AddFrameListener(*_pointer);
        ASSERT_TRUE(World().Scenes().LoadSceneNow("GameDressUp"));
        Frames(2);
        _screen = World().FindObjectOfType<GameDressUp>();
        ASSERT_NE(_screen, nullptr);
    }
    void TearDown() override { World().RemoveFrameListener(*_pointer); }

    ::World& World() { return _app->GetWorld(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            World().Step(FRAME);
        }
    }
    // Coarse steps: waits in game time do not need every frame drawn.
    void Seconds(double seconds) {
        for (double waited = 0.0; waited < seconds; waited += WAIT_STEP) {
            World().Step(WAIT_STEP);
        }
    }

    SceneObject* Object(const std::string& path) { return ScriptRunner::FindByPath(World(), path); }
    bool IsShown(const std::string& path) {
        SceneObject* object = Object(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    void TapAt(Vector2 at) {
        _pointer->Tap(at);
        Frames(3);
    }
    void Tap(const std::string& path) {
        SceneObject* object = Object(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->IsActiveInHierarchy()) << path << " is hidden";
        std::optional<Vector2> at = ScriptRunner::ScreenPointOf(World(), *object);
        ASSERT_TRUE(at.has_value()) << path;
        TapAt(*at);
    }
    Vector2 ScreenOfWorld(Vector3 point) {
        Vector3 screen = Camera::Main(World())->WorldToScreenPoint(point);
        return {screen.x, screen.y};
    }
    const EquippableItem* Item(const std::string& path) {
        SceneObject* original = World().FindTemplate("Prefabs/Items/" + path);
        return original != nullptr ? original->GetComponent<EquippableItem>() : nullptr;
    }
    bool Wears(const std::string& path) {
        const EquippableItem* item = Item(path);
        return _screen->doll && item != nullptr && _screen->doll->HasItemEquipped(item);
    }

    TempDir _data;
    std::unique_ptr<GameApp> _app;
    std::unique_ptr<Pointer> _pointer;
    GameDressUp* _screen = nullptr;
};

TEST_F(DressUpScene, AChildPicksADollDressesHerAndTakesADressOffByTappingIt) {
    LogCapture log;
    EXPECT_TRUE(IsShown("Canvas/PanelDollSelection"));
    EXPECT_FALSE(IsShown("Canvas/DialogPurchase"));
    EXPECT_FALSE(IsShown("Canvas/PopupUnequipQ"));
    EXPECT_FALSE(_screen->doll);

    Tap("Canvas/PanelDollSelection/CardZoe");
    ASSERT_TRUE(_screen->doll) << "the card did not start the game";
    EXPECT_EQ(_screen->doll->GetSceneObject().Name().find("Doll_Zoe"), 0u);
    EXPECT_FALSE(IsShown("Canvas/PanelDollSelection"));
    for (const char* worn : {"Hair/Hair02", "Backgrounds/Bg01", "Tops/Top01", "Bottoms/Bottom01", "Shoes/Shoes01"}) {
        EXPECT_TRUE(Wears(worn)) << worn;
    }
    // Ten group buttons from the two samples; the first group (dresses) lists its seven items.
    EXPECT_TRUE(IsShown(GROUPS + "BtnItemGroup9"));
    EXPECT_EQ(_screen->selectedItemGroupIndex, 0);
    EXPECT_TRUE(IsShown(ITEMS + "BtnItem6"));
    EXPECT_TRUE(Object(ITEMS + "BtnItem0/Icon")->GetComponent<Image>()->HasPicture());
    EXPECT_FALSE(IsShown(ITEMS + "BtnItem0/Lock0"));
    EXPECT_TRUE(IsShown(ITEMS + "BtnItem2/Lock2")) << "the gown starts locked";

    // A dress takes the top's and the skirt's slots.
    Tap(ITEMS + "BtnItem0");
    EXPECT_TRUE(Wears("Dresses/Dress01"));
    EXPECT_FALSE(Wears("Tops/Top01"));
    EXPECT_FALSE(Wears("Bottoms/Bottom01"));
    EXPECT_EQ(Object(ITEMS + "BtnItem0")->GetComponent<Image>()->GetSprite(), _screen->btn_item_equipped);

    // Tapping the dress on the doll asks, showing the dress; yes takes it off.
    Seconds(1.0);  // the doll's little hop of joy is over
    EquippableItem* shown = _screen->doll->GetDisplayedCopy(Item("Dresses/Dress01"));
    ASSERT_NE(shown, nullptr);
    TapAt(ScreenOfWorld(shown->GetTransform().Position()));
    ASSERT_TRUE(IsShown("Canvas/PopupUnequipQ"));
    EXPECT_TRUE(Object("Canvas/PopupUnequipQ/Window/ImgItem")->GetComponent<Image>()->HasPicture());
    Tap("Canvas/PopupUnequipQ/Window/BtnYes");
    EXPECT_FALSE(IsShown("Canvas/PopupUnequipQ"));
    EXPECT_FALSE(Wears("Dresses/Dress01"));

    // The background cannot be left empty, so tapping it asks nothing.
    TapAt(ScreenOfWorld({3.8f, 7.5f, 0.0f}));
    EXPECT_FALSE(IsShown("Canvas/PopupUnequipQ"));

    // Reset goes back to the choice of doll.
    Tap("Canvas/BtnReset");
    Frames(2);
    EXPECT_FALSE(_screen->doll);
    EXPECT_TRUE(IsShown("Canvas/PanelDollSelection"));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(DressUpScene, FaceAndHandGroupsFrameTheirPartOfTheDollAndTheArrowsScrollToThem) {
    Tap("Canvas/PanelDollSelection/CardMia");
    Camera* camera = Camera::Main(World());
    ASSERT_EQ(camera, _screen->camera.Get()) << "a group's framing camera must never draw";
    Vector3 whole = camera->GetTransform().Position();
    float wholeSize = camera->OrthographicSize();

    // Hair peeks out at the list's right edge; choosing it scrolls it in whole.
    _screen->OnItemGroupBtnPressed(Object(GROUPS + "BtnItemGroup4"));
    EXPECT_EQ(_screen->selectedItemGroupIndex, 4);
    Seconds(_screen->cameraTransitionDurationSec + 0.1);
    const Camera* face = Object("ItemGroups/Hair/Frame")->GetComponent<Camera>();
    EXPECT_EQ(camera->GetTransform().Position(), face->GetTransform().Position());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), face->OrthographicSize());
    EXPECT_LT(face->OrthographicSize(), wholeSize);
    EXPECT_TRUE(Object("CamFocus")->GetComponent<Animator>()->GetBool("camSize"));
    EXPECT_EQ(Object("CamFocus")->GetComponent<Animator>()->CurrentStateName(), "Face");

    _screen->OnItemGroupBtnPressed(Object(GROUPS + "BtnItemGroup0"));  // dresses: the whole doll again
    EXPECT_EQ(_screen->selectedItemGroupIndex, 0);
    Seconds(_screen->cameraTransitionDurationSec + 0.1);
    EXPECT_EQ(camera->GetTransform().Position(), whole);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), wholeSize);
    EXPECT_EQ(Object("CamFocus")->GetComponent<Animator>()->CurrentStateName(), "Body");

    // The hand group lies past the right edge of the list; the arrow brings it in.
    float listRight = Object("Canvas/BottomPanel/ScrollRectItemGroups")->GetComponent<RectTransform>()->ScreenRect().XMax();
    EXPECT_GT(ScriptRunner::ScreenPointOf(World(), *Object(GROUPS + "BtnItemGroup8"))->x, listRight);
    for (int i = 0; i < 4; ++i) {
        Tap("Canvas/BottomPanel/BtnItemGroupsRight");
    }
    Seconds(3.0);
    Tap(GROUPS + "BtnItemGroup8");
    EXPECT_EQ(_screen->selectedItemGroupIndex, 8);
    Seconds(_screen->cameraTransitionDurationSec + 0.1);
    const Camera* hands = Object("ItemGroups/Hand/Frame")->GetComponent<Camera>();
    EXPECT_EQ(camera->GetTransform().Position(), hands->GetTransform().Position());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), hands->OrthographicSize());
    EXPECT_TRUE(Object("CamFocus")->GetComponent<Animator>()->GetBool("BraceletsZoom"));
    EXPECT_EQ(Object("CamFocus")->GetComponent<Animator>()->CurrentStateName(), "Hand");

    // A surprise outfit is shown whole, though the hand group stays open; choosing it frames it again.
    Tap("Canvas/BtnSurprise");
    Seconds(_screen->cameraTransitionDurationSec + 0.1);
    EXPECT_EQ(_screen->selectedItemGroupIndex, 8);
    EXPECT_EQ(camera->GetTransform().Position(), whole);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), wholeSize);
    EXPECT_EQ(Object("CamFocus")->GetComponent<Animator>()->CurrentStateName(), "Body");
    Tap(GROUPS + "BtnItemGroup8");
    Seconds(_screen->cameraTransitionDurationSec + 0.1);
    EXPECT_EQ(camera->GetTransform().Position(), hands->GetTransform().Position());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), hands->OrthographicSize());
}

TEST_F(DressUpScene, ALockedGownUnlocksThroughTheVideoAndTheNextGroupShowsItsOwnLock) {
    LogCapture log;
    Tap("Canvas/PanelDollSelection/CardAiko");
    Tap(ITEMS + "BtnItem2/Lock2");
    ASSERT_TRUE(IsShown("Canvas/DialogPurchase"));
    Tap("Canvas/DialogPurchase/Window/BtnNo");
    EXPECT_FALSE(IsShown("Canvas/DialogPurchase"));

    Tap(ITEMS + "BtnItem2/Lock2");
    Tap("Canvas/DialogPurchase/Window/BtnYes");
    Animator* dialog = Object("Canvas/DialogPurchase")->GetComponent<Animator>();
    EXPECT_TRUE(dialog->GetBool("inDownload"));
    EXPECT_EQ(dialog->CurrentStateName(), "Waiting");
    EXPECT_FALSE(Object("Canvas/DialogPurchase/Window/BtnYes")->GetComponent<Button>()->IsInteractable());
    // The game's own house video is ready at once, so it plays and is closed once it lets the
    // child go (were none ready, the wait would unlock the gown after ten seconds instead).
    Animator* lockAnimation = Object(ITEMS + "BtnItem2/Lock2")->GetComponent<Animator>();
    for (double waited = 0.0; waited < 25.0 && lockAnimation->CurrentStateName() != "Unlock"; waited += 0.5) {
        Seconds(0.5);
        if (IsShown(HOUSE_REWARD)) {
            Tap(HOUSE_REWARD + "/Close");
        }
    }
    EXPECT_FALSE(IsShown("Canvas/DialogPurchase"));
    EXPECT_FALSE(IsShown(HOUSE_REWARD));
    EXPECT_EQ(lockAnimation->CurrentStateName(), "Unlock");
    EXPECT_EQ(_app->Preferences().GetInt("Lock2group_index0"), 1);
    Seconds(2.5);
    EXPECT_FALSE(IsShown(ITEMS + "BtnItem2/Lock2"));
    EXPECT_TRUE(Wears("Dresses/Dress03")) << "an unlocked item goes on at once";

    // The same button place in the glasses group shows that group's own lock, whole and at rest.
    for (int i = 0; i < 3; ++i) {
        Tap("Canvas/BottomPanel/BtnItemGroupsRight");
    }
    Seconds(3.0);
    Tap(GROUPS + "BtnItemGroup6");
    Seconds(0.5);
    ASSERT_TRUE(IsShown(ITEMS + "BtnItem2/Lock2")) << "the star glasses start locked";
    SceneObject* lock = Object(ITEMS + "BtnItem2/Lock2");
    EXPECT_EQ(lock->GetComponent<Animator>()->CurrentStateName(), "Locked");
    EXPECT_FLOAT_EQ(lock->GetComponent<Image>()->GetColor().a, 1.0f);
    EXPECT_GT(lock->GetTransform().LocalScale().x, 0.9f);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(DressUpScene, TheRoundButtonsSilenceTheMusicSurpriseAndSaveAPicture) {
    LogCapture log;
    Tap("Canvas/PanelDollSelection/CardMia");
    auto* music = _screen->GetComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    Tap("Canvas/BtnMute");
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
    Tap("Canvas/BtnMute");
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);

    Tap("Canvas/BtnSound");
    EXPECT_EQ(_app->Preferences().GetInt("muz", 1), 0);
    // Surprise dresses the doll in an outfit: a dress or a top and a bottom, shoes, hair, a
    // background and one or two accessories, each unlocked; never one item of every group.
    for (int press = 0; press < 12; ++press) {
        Tap("Canvas/BtnSurprise");
        std::map<std::string, int> worn;
        for (const Ref<EquippableItemGroup>& group : _screen->itemGroups) {
            for (const Ref<EquippableItem>& item : group->items) {
                if (_screen->doll->HasItemEquipped(item.Get())) {
                    ++worn[group->GetSceneObject().Name()];
                    EXPECT_FALSE(item->locking) << item->GetSceneObject().Name();
                }
            }
        }
        EXPECT_EQ(worn["Dresses"] + std::min(worn["Tops"], worn["Bottoms"]), 1);
        EXPECT_EQ(worn["Tops"], worn["Bottoms"]);
        EXPECT_EQ(worn["Shoes"], 1);
        EXPECT_EQ(worn["Hair"], 1);
        EXPECT_EQ(worn["Backgrounds"], 1);
        int accessories = worn["Hats"] + worn["Glasses"] + worn["Jewellery"] + worn["Hand"];
        EXPECT_GE(accessories, 1);
        EXPECT_LE(accessories, 2);
    }

    // Last: closing the picture's popup asks for an interstitial, which then covers the screen.
    Tap("Canvas/BtnScreenshot");
    for (int i = 0; i < 300 && !IsShown("Canvas/PopupScreenshot"); ++i) {
        Frames(1);
    }
    ASSERT_TRUE(IsShown("Canvas/PopupScreenshot"));
    const std::string& message = Object("Canvas/PopupScreenshot/Window/Message")->GetComponent<Text>()->GetText();
    EXPECT_EQ(message.find("Your picture was saved to the gallery by '"), 0u) << message;
    Tap("Canvas/PopupScreenshot/Window/BtnClose");
    EXPECT_FALSE(IsShown("Canvas/PopupScreenshot"));

    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// Every tap of a visit is heard: the recording backend gets a new one-shot for each, through
// AudioUtils, so the sound switch silences them all.
TEST_F(DressUpScene, EveryTapOfAVisitPlaysAClipAndTheSwitchesShowAndKeepTheirState) {
    LogCapture log;
    auto& backend = dynamic_cast<NullAudioBackend&>(_app->Container().Resolve<AudioSystem>().Backend());
    auto oneShots = [&backend] {
        return std::count_if(backend.Played().begin(), backend.Played().end(), [](const auto& r) { return r.oneShot; });
    };
    std::vector<std::string> silent;
    auto heard = [&](const std::string& what, const std::function<void()>& tap) {
        auto before = oneShots();
        tap();
        if (oneShots() == before) {
            silent.push_back(what);
        }
    };
    auto tapping = [this](const std::string& path) { return [this, path] { Tap(path); }; };
    heard("doll card", tapping("Canvas/PanelDollSelection/CardMia"));
    heard("group", tapping(GROUPS + "BtnItemGroup1"));
    heard("put on", tapping(ITEMS + "BtnItem1"));
    heard("take off", tapping(ITEMS + "BtnItem1"));
    heard("arrow", tapping("Canvas/BottomPanel/BtnItemsRight"));
    heard("group back", tapping(GROUPS + "BtnItemGroup0"));
    Seconds(1.0);
    heard("lock", tapping(ITEMS + "BtnItem2/Lock2"));
    EXPECT_TRUE(Object("Canvas/DialogPurchase/Window/ItemPicture")->GetComponent<Image>()->HasPicture());
    heard("dialog no", tapping("Canvas/DialogPurchase/Window/BtnNo"));
    Seconds(1.0);
    EquippableItem* top = _screen->doll->GetDisplayedCopy(Item("Bottoms/Bottom01"));
    ASSERT_NE(top, nullptr);
    heard("tap on the doll", [&] { TapAt(ScreenOfWorld(top->GetTransform().Position())); });
    ASSERT_TRUE(IsShown("Canvas/PopupUnequipQ"));
    heard("popup yes", tapping("Canvas/PopupUnequipQ/Window/BtnYes"));
    heard("surprise", tapping("Canvas/BtnSurprise"));
    heard("parents", tapping("Canvas/BtnParents"));
    heard("parents again", tapping("Canvas/BtnParents"));

    auto* music = _screen->GetComponent<AudioSource>();
    EXPECT_FALSE(IsShown("Canvas/BtnMute/Off"));
    heard("mute", tapping("Canvas/BtnMute"));
    EXPECT_TRUE(IsShown("Canvas/BtnMute/Off"));
    heard("unmute", tapping("Canvas/BtnMute"));
    EXPECT_FALSE(IsShown("Canvas/BtnMute/Off"));

    EXPECT_TRUE(music->IsPlayingMainClip());
    EXPECT_FALSE(IsShown("Canvas/BtnSound/Off"));
    heard("music off", tapping("Canvas/BtnSound"));
    EXPECT_FALSE(music->IsPlayingMainClip());
    EXPECT_TRUE(IsShown("Canvas/BtnSound/Off"));
    EXPECT_EQ(_app->Preferences().GetInt("muz", 1), 0);

    heard("camera", tapping("Canvas/BtnScreenshot"));
    for (int i = 0; i < 300 && !IsShown("Canvas/PopupScreenshot"); ++i) {
        Frames(1);
    }
    heard("picture popup close", tapping("Canvas/PopupScreenshot/Window/BtnClose"));
    heard("reset", tapping("Canvas/BtnReset"));
    EXPECT_TRUE(silent.empty()) << silent.front() << " (and " << silent.size() - 1 << " more) made no sound";

    // The stored music flag holds when the screen opens again.
    ASSERT_TRUE(World().Scenes().LoadSceneNow("GameDressUp"));
    Frames(2);
    _screen = World().FindObjectOfType<GameDressUp>();
    EXPECT_FALSE(_screen->GetComponent<AudioSource>()->IsPlayingMainClip());
    EXPECT_TRUE(IsShown("Canvas/BtnSound/Off"));
    Tap("Canvas/PanelDollSelection/CardZoe");
    heard("music on", tapping("Canvas/BtnSound"));
    EXPECT_FALSE(IsShown("Canvas/BtnSound/Off"));
    EXPECT_EQ(_app->Preferences().GetInt("muz", 1), 1);
    EXPECT_TRUE(_screen->GetComponent<AudioSource>()->IsPlayingMainClip());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// The gate is drawn by the framework, which cannot reach the game's sound helpers, yet each of its
// taps clicks like the game's buttons, and the game's one sound switch silences both.
TEST_F(DressUpScene, EveryTapInTheParentalGateClicksAndTheSoundSwitchSilencesItWithTheGame) {
    LogCapture log;
    auto& backend = dynamic_cast<NullAudioBackend&>(_app->Container().Resolve<AudioSystem>().Backend());
    auto clicks = [&backend] {
        return std::count_if(backend.Played().begin(), backend.Played().end(),
                             [](const auto& r) { return r.oneShot && r.clip.find("click") != std::string::npos; });
    };
    Tap("Canvas/PanelDollSelection/CardMia");
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        MyAudioSettings::SetIsSoundOn(World(), soundOn);
        auto before = clicks();
        Tap("Canvas/BtnParents");
        Tap("Canvas/PanelParents/BtnRate");
        ASSERT_TRUE(IsShown("ParentalGate/View"));
        EXPECT_EQ(clicks() - before, soundOn ? 2 : 0) << "the game's own buttons";
        before = clicks();
        for (int answer = 0; answer < GateChallenge::CHOICES; ++answer) {
            Tap("ParentalGate/View/Panel/Answer" + std::to_string(answer));  // too short to answer
        }
        ASSERT_TRUE(IsShown("ParentalGate/View"));
        Tap("ParentalGate/View/Panel/Cancel");
        EXPECT_FALSE(IsShown("ParentalGate/View"));
        EXPECT_EQ(clicks() - before, soundOn ? GateChallenge::CHOICES + 1 : 0) << "the gate's buttons";
        Tap("Canvas/BtnParents");  // the parents' corner closes again
    }
    EXPECT_EQ(_app->Preferences().GetInt(MyAudioSettings::SOUND_KEY, 1), 0);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// Measured by layout, not by eye: in every shipped language each label of the screen, its popups,
// the unlock dialog and the parental gate fits its box, and every character has a font.
TEST_F(DressUpScene, EveryLabelFitsItsBoxAndHasAFontForEveryCharacterInEveryLanguage) {
    Tap("Canvas/PanelDollSelection/CardAiko");
    auto& localization = _app->Container().Resolve<LocalizationManager>();
    auto& rasterizer = _app->Container().Resolve<TextRasterizer>();
    for (const char* shown : {"Canvas/DialogPurchase", "Canvas/PopupUnequipQ", "Canvas/PopupScreenshot", "ParentalGate/View"}) {
        ASSERT_NE(Object(shown), nullptr) << shown;
        Object(shown)->SetActive(true);
    }
    auto* gate = World().FindObjectOfType<ParentalGate>();
    ASSERT_NE(gate, nullptr);
    Text* message = Object("Canvas/PopupScreenshot/Window/Message")->GetComponent<Text>();
    int checked = 0;
    for (const std::string& language : localization.Languages()) {
        localization.SetCurrentLanguage(language);
        // The longest texts the popup and the gate put up.
        message->SetText(localization.GetTranslation("ScreenSuccessed") + "'" +
                         _app->Container().Resolve<ApplicationInfo>().ProductName() + "'");
        GateChallenge longest;
        longest.first = 7;
        longest.second = 8;
        Object("ParentalGate/View/Panel/Sum")->GetComponent<Text>()->SetText(gate->SumInWords(longest));
        Frames(2);
        for (Text* label : World().FindObjectsOfType<Text>()) {
            if (label->GetText().empty()) {
                continue;
            }
            ++checked;
            std::string where = language + " '" + label->GetSceneObject().Path() + "': " + label->GetText();
            EXPECT_EQ(rasterizer.Layout(label->GetText(), label->CurrentStyle()).missingGlyphs, 0) << where;
            if (label->BestFit()) {
                EXPECT_TRUE(label->FitsItsBox()) << where;
            }
        }
    }
    EXPECT_GT(checked, 14 * 8);
}

// Every target a finger aims at is at least 64 pixels each way at 540 x 960 (about 44 points on a
// phone); a part of the next group tile shows; the chosen group stays in view after a reset.
TEST_F(DressUpScene, TargetsAreBigEnoughTheNextTilePeeksAndTheChosenGroupStaysInView) {
    ASSERT_EQ(World().FindObjectOfType<Canvas>()->GetScreen().Width(), 540);
    Tap("Canvas/PanelDollSelection/CardMia");
    Object("Canvas/PanelParents")->SetActive(true);
    Object("Canvas/DialogPurchase")->SetActive(true);
    Object("Canvas/PopupUnequipQ")->SetActive(true);
    Seconds(1.0);  // the dialog has grown in
    int checked = 0;
    for (Button* button : World().FindObjectsOfType<Button>()) {
        const auto* rect = button->GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr);
        Rect box = rect->ScreenRect();
        EXPECT_GE(box.width, 64.0f - 0.5f) << button->GetSceneObject().Path();
        EXPECT_GE(box.height, 64.0f - 0.5f) << button->GetSceneObject().Path();
        ++checked;
    }
    EXPECT_GT(checked, 20);
    Object("Canvas/DialogPurchase")->SetActive(false);
    Object("Canvas/PopupUnequipQ")->SetActive(false);
    Object("Canvas/PanelParents")->SetActive(false);

    // The list shows some tiles whole and a part of the next one, so a child sees there is more.
    Rect list = Object("Canvas/BottomPanel/ScrollRectItemGroups")->GetComponent<RectTransform>()->ScreenRect();
    int whole = 0;
    bool peeks = false;
    for (int i = 0; i < 10; ++i) {
        Rect tile = Object(GROUPS + "BtnItemGroup" + std::to_string(i))->GetComponent<RectTransform>()->ScreenRect();
        whole += tile.x >= list.x - 0.5f && tile.XMax() <= list.XMax() + 0.5f ? 1 : 0;
        peeks = peeks || (tile.x < list.XMax() && tile.XMax() > list.XMax() + 8.0f);
    }
    EXPECT_GE(whole, 3);
    EXPECT_TRUE(peeks);

    // Choosing each group in turn scrolls it whole into view with a part of the next one beside it.
    for (int i = 0; i < 9; ++i) {
        Tap(GROUPS + "BtnItemGroup" + std::to_string(i));
        Frames(2);
        ASSERT_EQ(_screen->selectedItemGroupIndex, i);
        Rect chosen = Object(GROUPS + "BtnItemGroup" + std::to_string(i))->GetComponent<RectTransform>()->ScreenRect();
        Rect next = Object(GROUPS + "BtnItemGroup" + std::to_string(i + 1))->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(chosen.x, list.x - 0.5f) << i;
        EXPECT_LE(chosen.XMax(), list.XMax() + 0.5f) << i;
        EXPECT_LT(next.x, list.XMax() - 0.25f * next.width) << "group " << i + 1 << " peeks";
    }

    // Choose the last group, reset, choose a doll: the first group is marked and in view again.
    for (int i = 0; i < 4; ++i) {
        Tap("Canvas/BottomPanel/BtnItemGroupsRight");
    }
    Seconds(2.0);
    Tap(GROUPS + "BtnItemGroup9");
    Tap("Canvas/BtnReset");
    Tap("Canvas/PanelDollSelection/CardZoe");
    Frames(2);
    EXPECT_EQ(_screen->selectedItemGroupIndex, 0);
    Rect first = Object(GROUPS + "BtnItemGroup0")->GetComponent<RectTransform>()->ScreenRect();
    list = Object("Canvas/BottomPanel/ScrollRectItemGroups")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(first.x, list.x - 0.5f);
    EXPECT_LE(first.XMax(), list.XMax() + 0.5f);
}

// The game's own videos: the skip button is a target too, though its picture is a small pill.
TEST_F(DressUpScene, TheHouseVideosButtonsAreBigEnoughToo) {
    Tap("Canvas/PanelDollSelection/CardAiko");
    Object(HOUSE_REWARD)->SetActive(true);
    Seconds(1.0);
    int checked = 0;
    for (Button* button : World().FindObjectsOfType<Button>()) {
        std::string path = button->GetSceneObject().Path();
        if (path.rfind(HOUSE_REWARD + "/", 0) != 0 || button->GetTransform().LocalScale().x == 0.0f) {
            continue;  // the close button grows in once the video has played
        }
        Rect box = button->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(box.width, 64.0f - 0.5f) << path;
        EXPECT_GE(box.height, 64.0f - 0.5f) << path;
        ++checked;
    }
    EXPECT_GE(checked, 2);  // install and skip
    Object(HOUSE_REWARD)->SetActive(false);
}

// A tap stops a gliding list, as on a phone, and picks the tile it touched: a finger resting on a
// tile for a few frames, and a script tapping a tile half shown at the list's edge as it moves in.
TEST_F(DressUpScene, ATapOnAGlidingListPicksTheTileItTouched) {
    Tap("Canvas/PanelDollSelection/CardMia");
    Seconds(1.5);
    ScrollRect* list = Object("Canvas/BottomPanel/ScrollRectItemGroups")->GetComponent<ScrollRect>();
    for (int i = 0; i < 3; ++i) {
        Tap("Canvas/BottomPanel/BtnItemGroupsRight");
    }
    ASSERT_LT(list->Velocity().x, -1000.0f);
    std::optional<Vector2> finger = ScriptRunner::ScreenPointOf(World(), *Object(GROUPS + "BtnItemGroup3"));
    ASSERT_TRUE(finger.has_value());
    _pointer->Press(*finger);
    Frames(8);  // a child's tap lasts about a tenth of a second
    EXPECT_EQ(list->Velocity().x, 0.0f) << "the press did not stop the list";
    _pointer->Release(*finger);
    Frames(2);
    EXPECT_EQ(_screen->selectedItemGroupIndex, 3);

    // Back at the start, the first tile past the edge shows less than half when the arrow is pushed.
    _screen->OnItemGroupBtnPressed(Object(GROUPS + "BtnItemGroup0"));
    list->SetHorizontalNormalizedPosition(0.0f);
    Frames(2);
    RectTransform* tile = Object(GROUPS + "BtnItemGroup4")->GetComponent<RectTransform>();
    float listRight = list->GetComponent<RectTransform>()->ScreenRect().XMax();
    ASSERT_LT(tile->ScreenRect().x, listRight);
    ASSERT_GT(tile->ScreenRect().Center().x, listRight);
    ScriptParser::Result parsed = ScriptParser::Parse(R"([{"step": "tap", "at": "Canvas/BottomPanel/BtnItemGroupsRight"},
        {"step": "tap", "at": ")" + GROUPS + R"(BtnItemGroup4"}])",
                                                      "glide.json");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    ScriptRunner script("glide.json", std::move(parsed.steps), World(), _app->Display().GetInput(), _app->Display().GetScreen(),
                        _app->Display().Capture());
    World().AddFrameListener(script);
    for (int frame = 0; frame < 10 && !script.IsFinished(); ++frame) {
        Frames(1);
    }
    Frames(2);
    World().RemoveFrameListener(script);
    EXPECT_TRUE(script.Succeeded());
    EXPECT_EQ(_screen->selectedItemGroupIndex, 4);
}

}  // namespace dress_up_scene_test
