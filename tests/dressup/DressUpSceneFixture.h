/*
 * Builds a whole dress-up scene in code, together with fake ads and the services it runs on, for
 * tests that act as a player. A test makes the services first, then a scene on top of them, adds
 * items and groups, and calls Open to wake the screen. It then advances time in fixed frames and
 * inspects buttons, doll and dialog through the helpers. Templates, groups and popups are wired
 * while their owners are inactive, so the order of the build steps matters.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/core/IAdsService.h"
#include "dressup/Doll.h"
#include "dressup/DollReaction.h"
#include "dressup/DressUpFeedback.h"
#include "dressup/EquippableItem.h"
#include "dressup/EquippableItemGroup.h"
#include "dressup/GameDressUp.h"
#include "dressup/LoadingReward.h"
#include "dressup/Locking.h"
#include "dressup/TouchScreen.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/audio/NullAudioBackend.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics2d/BoxCollider2D.h"
#include "platform/engine/physics2d/Physics2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextRasterizer.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/localization/Localize.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempDir.h"
#include "util/ListExtensions.h"

namespace dressup_scene_test {

// Counts interstitials; the test decides when a rewarded video is ready and how it ends.
class RecordingAds final : public IAdsService {
public:
    // Hands out a fixed id and drops the callback, so no banner update reaches the subscriber.
    int SubscribeOnBannerStateUpdated(std::function<void()>) override { return 1; }
    void UnsubscribeOnBannerStateUpdated(int) override {}
    void Init(const std::vector<AdsType>&) override {}
    // Keeps the callback instead of calling it, so the video counts as still running until
    // FinishReward. A second show before that replaces the first callback.
    void ShowReward(RewardCallback closeCallback) override {
        ++rewardShows;
        pendingReward = std::move(closeCallback);
    }
    // Reports at once that no reward was earned, so this route cannot unlock anything in a test.
    void ShowRewardedInterstitial(RewardCallback closeCallback) override {
        if (closeCallback) {
            closeCallback(false);
        }
    }
    // Closes within the same call: whatever the caller put into its callback has run by the time
    // this returns.
    void ShowInterstitial(CloseCallback closeCallback) override {
        ++interstitials;
        if (closeCallback) {
            closeCallback();
        }
    }
    bool IsInterstitialOnCooldown() const override { return false; }
    void ShowBanners() override {}
    void HideBanners() override {}
    bool IsBannerShowed() const override { return false; }
    bool IsBannerPaused() const override { return false; }
    BannerSize GetBannerSize() const override { return {}; }
    void Pause(AdsType, const void*) override {}
    void Resume(AdsType, const void*) override {}
    bool SupportedInThisPlatform() const override { return true; }
    bool SupportedInThisPlatform(AdsType) const override { return true; }
    // Only a rewarded video can be ready, and only after the test sets rewardReady; an
    // interstitial is reported as not ready, although showing one is still counted.
    bool IsReadyForShow(AdsType adsType) const override { return adsType == AdsType::Reward && rewardReady; }
    bool IsReadyForShow_RealAd(AdsType adsType) const override { return IsReadyForShow(adsType); }
    bool IsAnyFullscreenAdsShowing() const override { return false; }

    // Ends the shown video the way the player did.
    void FinishReward(bool earned) {
        // The callback is taken out before it runs, so it may start another video without that new
        // callback being wiped. The explicit null is there because a moved-from callable need not
        // be empty. Calling FinishReward with nothing pending does nothing.
        RewardCallback callback = std::move(pendingReward);
        pendingReward = nullptr;
        if (callback) {
            callback(earned);
        }
    }

    int interstitials = 0;
    int rewardShows = 0;
    bool rewardReady = false;
    RewardCallback pendingReward;
};

// 2 x 2 pixels of 4 bytes each need the 16 bytes given, all at 255. The name goes to the texture
// so that pictures can be told apart.
inline std::shared_ptr<const Sprite> MakeSprite(const std::string& name) {
    RgbaImage image{2, 2, std::vector<std::uint8_t>(16, 255)};
    return Sprite::Create(std::make_shared<Texture>(image, name));
}

// The services of a run; they outlive its world, as in the game. The preference file lives in
// `folder`, so a second run on the same folder is a restart of the app.
struct Services {
    explicit Services(const std::filesystem::path& folder) : resources(folder / "res"), preferences(folder / "prefs.json") {
        // The size goes with the camera's orthographic size of 5: 800 pixels over 10 units give
        // the 80 pixels a unit used by ScreenPointOf.
        screen.SetSize(400, 800);
        audio_test::WriteFile(folder / "res/Audio/pop.wav", audio_test::SilentWav(400));
        audio_test::WriteFile(folder / "res/Audio/tada.wav", audio_test::SilentWav(400));
        auto owned = std::make_unique<NullAudioBackend>();
        // Taken before the move, since the audio system owns the backend from then on.
        backend = owned.get();
        audio = std::make_unique<AudioSystem>(resources, std::move(owned));
        resolver.Bind(screen);
        resolver.Bind(drawables);
        resolver.Bind(input);
        resolver.Bind(resources);
        resolver.Bind(preferences);
        resolver.Bind(*audio);
        // Bound under the interface, because components ask for IAdsService and not for the
        // recording class.
        resolver.Bind<IAdsService>(ads);
        resolver.Bind(rasterizer);
        resolver.Bind(localization);
    }

    Screen screen;
    ScreenDrawables drawables;
    Input input;
    Resources resources;
    PreferenceStore preferences;
    NullAudioBackend* backend = nullptr;
    // Declared after resources, which it is constructed with, so it is also destroyed before them.
    std::unique_ptr<AudioSystem> audio;
    RecordingAds ads;
    TextRasterizer rasterizer;
    LocalizationManager localization;
    ui_test::UiResolver resolver;
};

// The dress-up scene made in code: a canvas with the lock manager, the two scrolling lists with
// their sample buttons, the popups and the unlock dialog; the camera with the screen controller
// (set up before it wakes, in Open); item groups in the scene and item and doll templates outside
// it. The camera sees 5 units up and down: screen (200, 400) is world (0, 0), 80 pixels a unit.
class DressUpScene {
public:
    // Distance in canvas units between the centres of the two sample group buttons; ITEM_STEP is
    // the same for the item buttons.
    static constexpr float GROUP_STEP = 120.0f;
    static constexpr float ITEM_STEP = 100.0f;

    // The resolver and the physics are in place before the first component is made. BuildCanvas
    // comes before BuildCamera, which reads the canvas, the popups and the selection panel it
    // leaves behind. The services passed in have to outlive the scene, because only a reference is
    // kept.
    explicit DressUpScene(Services& services) : s(services), world(World::CreateManual()) {
        world->SetInstanceResolver(&s.resolver);
        physics = std::make_unique<Physics2D>(*world);
        s.resolver.Bind(*physics);
        BuildCanvas();
        BuildCamera();
        groupsRoot = &world->CreateObject("Groups");
        dollTemplate = &Template("Prefabs/Dolls/Doll_Test", "Doll_Test");
        dollTemplate->AddComponent<Doll>();
        // Gives the screen its doll directly, so a test does not have to go through the selection
        // panel.
        screen->dollInsteadOfSelector = dollTemplate;
    }
    ~DressUpScene() { world->Shutdown(); }

    // An item template with a picture, a one-unit collider at `position` and a sorting order.
    EquippableItem& Item(const std::string& name, std::vector<Slot> slots, Vector3 position = {}, int order = 0) {
        // The template's path is made from the name, so items of one scene need different names to
        // be told apart.
        SceneObject& root = Template("Prefabs/Items/" + name, name);
        root.GetTransform().SetLocalPosition(position);
        auto& item = root.AddComponent<EquippableItem>();
        item.neededSlots = std::move(slots);
        auto& renderer = root.AddComponent<SpriteRenderer>();
        renderer.SetSprite(MakeSprite(name));
        renderer.SetSortingOrder(order);
        root.AddComponent<BoxCollider2D>();
        return item;
    }

    // Fills the group from item templates and adds it to the screen's list in call order. Call it
    // before Open, so that the screen wakes with its groups in place.
    EquippableItemGroup& Group(const std::string& name, std::vector<EquippableItem*> items,
                               EquippableItemType type = EquippableItemType::Default) {
        SceneObject& object = world->CreateObject(name, groupsRoot);
        object.SetActive(false);  // filled before its checks run
        auto& group = object.AddComponent<EquippableItemGroup>();
        group.icon = MakeSprite(name + "_icon");
        group.ItemType = type;
        for (EquippableItem* item : items) {
            group.items.emplace_back(item);
        }
        object.SetActive(true);
        screen->itemGroups.emplace_back(&group);
        return group;
    }

    // A group of `count` plain items, each in a slot of its own.
    EquippableItemGroup& GroupOf(const std::string& name, int count, bool locked = false) {
        std::vector<EquippableItem*> items;
        for (int i = 0; i < count; ++i) {
            // The counter runs on across groups, so two groups of 3 take slots 0 to 2 and 3 to 5.
            // It wraps after 36, which puts the 37th item into the slot of the first. Slots passed
            // to Item directly do not advance it, so such an item can share a slot with one made
            // here.
            EquippableItem& item = Item(name + std::to_string(i), {static_cast<Slot>(nextSlot++ % 36)});
            item.locking = locked;
            items.push_back(&item);
        }
        return Group(name, items);
    }

    // Activating the camera object wakes the screen controller with the fields set in BuildCamera
    // and the groups added so far.
    GameDressUp& Open() {
        cameraObject->SetActive(true);
        return *screen;
    }

    // The default step is exact in binary, so sums of it land exactly on the times tests name.
    void Frame(double dt = 0.0625) {
        world->Step(dt);
        // Follows the step, so that input a test sets before calling Frame is still there for that
        // step to read.
        s.input.BeginFrame();
    }
    // Frames of `dt` until `seconds` of game time have passed.
    void Run(double seconds, double dt = 0.0625) {
        // The small margin absorbs rounding: ten steps of 0.1 add up to just under 1.0 and would
        // otherwise cause an eleventh frame. Time is rounded up to whole frames, so Run(0.1) at
        // the default step takes two frames, or 0.125 seconds; zero seconds run none.
        for (double passed = 0.0; passed < seconds - 1e-9; passed += dt) {
            Frame(dt);
        }
    }

    // World (1, 2) becomes (200 + 80, 400 + 160) = (280, 560). The depth is ignored, and the sum
    // holds only while the camera sits at x 0, y 0.
    Vector2 ScreenPointOf(Vector3 worldPoint) const { return {200.0f + worldPoint.x * 80.0f, 400.0f + worldPoint.y * 80.0f}; }
    // Gives null past the end of the list, so a test can check that a button does not exist.
    SceneObject* ItemButton(int index) const {
        return index < static_cast<int>(screen->btnItems.size()) ? screen->btnItems[static_cast<std::size_t>(index)].Get()
                                                                 : nullptr;
    }
    // Relies on SampleButton adding the icon first and the lock second. The index has to name an
    // existing item button, and group buttons have no second child from there.
    SceneObject* LockOf(int index) const { return ItemButton(index)->Children()[1].get(); }
    Image* Background(const SceneObject* button) const { return button->GetComponent<Image>(); }
    Image* IconImage(const SceneObject* button) const { return button->Children()[0]->GetComponent<Image>(); }
    Image* Bar() const { return fill->GetComponent<Image>(); }
    // Dereferences the screen's doll, so it may be used only once the screen has one.
    Doll& CurrentDoll() const { return *screen->doll; }

    Services& s;
    std::unique_ptr<World> world;
    // Declared after the world it was built on, so it is destroyed before that world.
    std::unique_ptr<Physics2D> physics;
    SceneObject* canvasObject = nullptr;
    Locking* locking = nullptr;
    LoadingReward* loadingReward = nullptr;
    SceneObject* dialog = nullptr;
    SceneObject* fill = nullptr;
    Button* btnYes = nullptr;
    Button* btnNo = nullptr;
    SceneObject* cameraObject = nullptr;
    GameDressUp* screen = nullptr;
    DressUpFeedback* feedback = nullptr;
    ScrollRect* itemScroll = nullptr;
    ScrollRect* groupScroll = nullptr;
    SceneObject* groupsRoot = nullptr;
    SceneObject* dollTemplate = nullptr;
    SceneObject* selectionPanel = nullptr;
    // These four pointers are also handed to the screen in BuildCamera, so a test can tell a
    // button's state by comparing its background with them.
    std::shared_ptr<const Sprite> itemBackground = MakeSprite("btn_item");
    std::shared_ptr<const Sprite> itemWornBackground = MakeSprite("btn_item_equipped");
    std::shared_ptr<const Sprite> groupBackground = MakeSprite("btn_item_group");
    std::shared_ptr<const Sprite> groupSelectedBackground = MakeSprite("btn_item_group_selected");

private:
    // The object is made outside the scene and then stored under the path; callers go on adding
    // components through the returned reference.
    SceneObject& Template(const std::string& path, const std::string& name) {
        return world->StoreTemplate(path, world->CreateDetached(name));
    }

    RectTransform& Element(const std::string& name, SceneObject& parent, Vector2 position, Vector2 size) {
        auto& rect = world->CreateObject(name, &parent).AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    // The order of the children is a contract: the icon comes first and the lock second, as
    // IconImage and LockOf index them by position. A null lock name leaves the button with its
    // icon only.
    SceneObject& SampleButton(const std::string& name, SceneObject& panel, Vector2 position, const char* lockName) {
        SceneObject& button = Element(name, panel, position, {90.0f, 90.0f}).GetSceneObject();
        button.AddComponent<Image>();
        button.AddComponent<Button>();
        Element("Icon", button, {}, {80.0f, 80.0f}).GetSceneObject().AddComponent<Image>();
        if (lockName != nullptr) {
            SceneObject& lock = Element(lockName, button, {}, {90.0f, 90.0f}).GetSceneObject();
            lock.AddComponent<Image>();
            lock.AddComponent<Button>();
            lock.AddComponent<Animator>();
        }
        return button;
    }

    ScrollRect& List(const std::string& name, const std::string& panelName, Vector2 position, Vector2 size) {
        RectTransform& view = Element(name, *canvasObject, position, size);
        auto& scroll = view.GetSceneObject().AddComponent<ScrollRect>();
        RectTransform& content = Element(panelName, view.GetSceneObject(), {}, size);
        // Anchors and pivot all sit in the top left corner, so button positions count right and
        // down from there: (50, -50) is the middle of the first 100 units of a row 100 high.
        content.SetAnchorMin({0.0f, 1.0f});
        content.SetAnchorMax({0.0f, 1.0f});
        content.SetPivot({0.0f, 1.0f});
        // Set after the anchors and the pivot, since the position is measured between them; zero
        // puts the corner of the content on the corner of the view.
        content.SetAnchoredPosition({0.0f, 0.0f});
        scroll.SetContent(&content);
        return scroll;
    }

    void BuildCanvas() {
        canvasObject = &world->CreateObject("Canvas");
        // Inactive while the components are added, so that they wake together with the canvas
        // complete.
        canvasObject->SetActive(false);
        auto& canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
        locking = &canvasObject->AddComponent<Locking>();
        canvasObject->SetActive(true);
        // Works out the root rectangle now instead of waiting for a frame, before elements are
        // placed under it.
        canvas.UpdateRootRect();

        groupScroll = &List("ScrollRectItemGroups", "PanelItemGroups", {0.0f, -300.0f}, {380.0f, 100.0f});
        // Found by name, so panel names have to be unique in the scene.
        SceneObject& groupPanel = *world->Find("PanelItemGroups");
        SampleButton("BtnItemGroup0", groupPanel, {50.0f, -50.0f}, nullptr);
        // The centres lie at x 50 and 170; the item samples below lie at 50 and 150.
        SampleButton("BtnItemGroup1", groupPanel, {50.0f + GROUP_STEP, -50.0f}, nullptr);

        itemScroll = &List("ScrollRectItems", "PanelItems", {0.0f, 300.0f}, {380.0f, 100.0f});
        SceneObject& itemPanel = *world->Find("PanelItems");
        SampleButton("BtnItem0", itemPanel, {50.0f, -50.0f}, "Lock0");
        SampleButton("BtnItem1", itemPanel, {50.0f + ITEM_STEP, -50.0f}, "Lock1");

        selectionPanel = &Element("PanelDollSelection", *canvasObject, {}, {300.0f, 300.0f}).GetSceneObject();
        SceneObject& popupScreenshot = Element("PopupScreenshot", *canvasObject, {}, {200.0f, 100.0f}).GetSceneObject();
        Element("Message", popupScreenshot, {}, {180.0f, 40.0f}).GetSceneObject().AddComponent<Text>();
        SceneObject& popupUnequip = Element("PopupUnequipQ", *canvasObject, {}, {200.0f, 100.0f}).GetSceneObject();
        auto& unequipImage = Element("ImgItemToUnequip", popupUnequip, {}, {80.0f, 80.0f}).GetSceneObject().AddComponent<Image>();

        dialog = &Element("DialogPurchase", *canvasObject, {}, {300.0f, 200.0f}).GetSceneObject();
        // Closed while its parts are added, so the loading component has its bar, buttons and
        // dialog before it wakes.
        dialog->SetActive(false);
        dialog->AddComponent<Animator>();
        fill = &Element("Fill", *dialog, {0.0f, -50.0f}, {200.0f, 20.0f}).GetSceneObject();
        // The bar starts empty, so any fill a test reads through Bar was put there later.
        fill->AddComponent<Image>().SetFillAmount(0.0f);
        SceneObject& yes = Element("Yes", *dialog, {-50.0f, 0.0f}, {80.0f, 40.0f}).GetSceneObject();
        yes.AddComponent<Image>();
        btnYes = &yes.AddComponent<Button>();
        SceneObject& no = Element("No", *dialog, {50.0f, 0.0f}, {80.0f, 40.0f}).GetSceneObject();
        no.AddComponent<Image>();
        btnNo = &no.AddComponent<Button>();
        loadingReward = &dialog->AddComponent<LoadingReward>();
        loadingReward->fillLoading = fill;
        loadingReward->btnNo = btnNo;
        loadingReward->btnYes = btnYes;
        loadingReward->dialog = dialog;
        dialog->SetActive(true);  // wakes the waiting state; the lock manager closes it at start
        // The lock manager already woke with the canvas; it gets its dialog here, before the first
        // step of the world.
        locking->dialogPurchase = dialog;

        // Held until BuildCamera, because the screen they belong to does not exist yet. Position 0
        // is the screenshot popup and position 1 the unequip question, and BuildCamera reads them
        // in that order.
        pendingPopups = {&popupScreenshot, &popupUnequip};
        pendingUnequipImage = &unequipImage;
    }

    void BuildCamera() {
        cameraObject = &world->CreateObject("Main Camera");
        // Stays inactive until Open, so a test can still change fields of the screen and add
        // groups before it wakes.
        cameraObject->SetActive(false);
        cameraObject->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        // Keep this in step with ScreenPointOf: at another size, its 80 pixels a unit would no
        // longer match what the camera shows.
        cameraObject->AddComponent<Camera>().SetOrthographicSize(5.0f);
        auto& touch = cameraObject->AddComponent<TouchScreen>();
        touch.rootUICanvas = canvasObject->GetComponent<Canvas>();
        cameraObject->AddComponent<AudioSource>();
        feedback = &cameraObject->AddComponent<DressUpFeedback>();
        screen = &cameraObject->AddComponent<GameDressUp>();
        screen->panelDollSelection = selectionPanel;
        screen->btn_item = itemBackground;
        screen->btn_item_equipped = itemWornBackground;
        screen->btn_item_group = groupBackground;
        screen->btn_item_group_selected = groupSelectedBackground;
        screen->popupScreenshot = pendingPopups[0];
        screen->popupUnequipQ = pendingPopups[1];
        screen->imgItemToUnequip = pendingUnequipImage;
        // The generator is shared by the whole program, so it is seeded again for each scene;
        // otherwise picks made by an earlier test would shift the ones here.
        ListExtensions::Generator().seed(7);  // the surprise picks repeat
    }

    int nextSlot = 0;
    std::vector<SceneObject*> pendingPopups;
    Image* pendingUnequipImage = nullptr;
};

}  // namespace dressup_scene_test
