#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/core/IAdsService.h"
#include "app/core/Game.h"
#include "dressup/CameraFraming.h"
#include "dressup/Doll.h"
#include "dressup/DressUpFeedback.h"
#include "dressup/EquippableItem.h"
#include "dressup/EquippableItemGroup.h"
#include "dressup/GroupTabs.h"
#include "dressup/ItemButtons.h"
#include "dressup/ItemLocks.h"
#include "dressup/Slot.h"
#include "dressup/SurpriseOutfit.h"
#include "dressup/TapToTakeOff.h"
#include "dressup/TouchScreen.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/physics2d/Physics2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"

class Locking;

// The controller of the dress-up scene, on its camera, and the facade of the screen: the doll
// selection, the group tabs (GroupTabs) and item buttons (ItemButtons) made by cloning two samples
// each (SampleButtonRow), the camera framing of each group (CameraFraming, fitted to a landscape
// window by the DollView), taking an item off by tapping it on the doll (TapToTakeOff), which item
// positions are open (ItemLocks) and how their buttons look (ItemButtonLook), the list arrows
// (ListScrolling), the surprise outfit (the SurpriseOutfit beside it), the sounds and reactions
// (DressUpFeedback) and the screen's interstitials. It holds the screen's state; the parts hold
// the mechanisms.
class GameDressUp final : public Game {
    COMPONENT(GameDressUp, Game)

public:
    static constexpr const char* FIRST_LAUNCH_KEY = "FirstLaunch";
    static constexpr const char* GROUP_KEY = "Group";
    static constexpr const char* ITEM_BUTTON_PREFIX = ItemButtons::BUTTON_PREFIX;
    static constexpr const char* GROUP_BUTTON_PREFIX = GroupTabs::BUTTON_PREFIX;
    static constexpr const char* LOCK_PREFIX = ItemLocks::LOCK_PREFIX;

    void Construct(IAdsService& adsService, PreferenceStore& preferences, Physics2D& physics);

    // Set in the editor.
    Ref<SceneObject> panelDollSelection;
    Ref<SceneObject> dollInsteadOfSelector;
    std::vector<Ref<EquippableItemGroup>> itemGroups;
    std::shared_ptr<const Sprite> btn_item;
    std::shared_ptr<const Sprite> btn_item_equipped;
    std::shared_ptr<const Sprite> btn_item_group;
    std::shared_ptr<const Sprite> btn_item_group_selected;
    std::vector<Ref<EquippableItem>> itemsEquippedByDefault;
    std::vector<Slot> slotsThatCantBeEmpty;
    Ref<SceneObject> popupScreenshot;
    Ref<SceneObject> popupUnequipQ;
    Ref<Image> imgItemToUnequip;
    float cameraTransitionDurationSec = 0.0f;

    // Set at run time.
    Ref<TouchScreen> touchScreen;
    Ref<Doll> doll;
    int selectedItemGroupIndex = -1;
    Ref<SceneObject> panelItemGroups;
    Ref<SceneObject> btnItemGroup0;
    Ref<SceneObject> btnItemGroup1;
    std::vector<Ref<SceneObject>> btnItemGroups;
    Ref<SceneObject> panelItems;
    Ref<SceneObject> btnItem0;
    Ref<SceneObject> btnItem1;
    Ref<ScrollRect> scrollRectItemGroups;
    Ref<ScrollRect> scrollRectItems;
    std::vector<Ref<EquippableItem>> itemsInSelectedGroup;
    std::vector<Ref<SceneObject>> btnItems;
    Vector3 item0LocalPos;
    Vector3 itemsButtonsStep;
    Ref<EquippableItem> displayedItemToUnequip;
    Ref<Camera> camera;
    Vector3 defaultCameraPos{0.0f, 0.0f, -10.0f};
    float defaultCameraOrthoSize = 10.0f;
    bool mute = true;

    // Bound to interface buttons.
    void StartGameWithDoll(SceneObject* dollTemplate);
    void OnItemGroupBtnPressed(SceneObject* btnItemGroup);
    void OnItemBtnPressed(SceneObject* btnItem);
    // Puts on the item an item button shows, unless it is worn already (after its unlock).
    void WearItemOfButton(SceneObject* btnItem);
    void ScrollUpItemGroupsList();
    void ScrollDownItemGroupsList();
    void ScrollLeftItemGroupsList();
    void ScrollRightItemGroupsList();
    void ScrollUpItemsList();
    void ScrollDownItemsList();
    void ScrollLeftItemsList();
    void ScrollRightItemsList();
    void OnUnequipItemA(bool wantsToUnequip);
    void OnBtnResetPressed();
    void CloseScreenshotStatusPopup();
    void MuteButton();
    void ClearPref();
    // Dresses the doll in one open outfit of the looks on this object (SurpriseOutfit) and shows
    // her whole, whichever group was open, until a group is chosen again.
    void OnBtnSurprisePressed();

    void ShowScreenshotStatusPopup(const std::string& msg);
    void OnLocalize();
    void SelectItemGroup(int groupIndex);
    void ResetDressUp();
    void LerpCameraToPosAndSize(Vector3 reqPos, float reqSize);
    // The framing shown (the selected group's, or the whole doll after a surprise) at once, for a
    // window of another shape (DollView).
    void Reframe();
    void HandleOnTouchDownEvent(Vector3 tapPos);
    void CorrectScrollPosToWorkAroundBugFor(ScrollRect* scrollRect);
    // None of its slots may be left empty by taking it off.
    bool CanBeUnequippedWithoutReplacement(const EquippableItem& item) const;
    // Whether the item at this position of a group is open: never locked, or unlocked for good.
    bool IsItemPositionOpen(int itemIndex, int groupIndex) const;
    // The same for an item template, wherever its group shows it.
    bool IsItemOpen(const EquippableItem& item) const;

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& fields);

private:
    SceneObject* FindRequired(const char* name) const;
    void FindSceneParts();
    void PopulateGroupButtons();
    void RefreshGroupButtons();
    void PopulateItemButtons();
    void UpdateItemButton(int index);
    void RefreshWornState();
    void FrameGroup(const EquippableItemGroup* group);
    std::pair<Vector3, float> FramingOf(const EquippableItemGroup* group) const;
    ItemLocks Locks() const;
    int LockGroupIndex() const;
    EquippableItem* ItemOfButton(SceneObject* btnItem) const;
    void PutOn(EquippableItem& item);
    void TakeOff(EquippableItem& item);
    DressUpFeedback* Feedback() const { return GetComponent<DressUpFeedback>(); }
    Locking* FindLocking() const;
    Routine CorOpeningInterstitial();

    // Injected by Construct before any hook runs; each outlives every scene.
    IAdsService* _adsService = nullptr;
    PreferenceStore* _preferences = nullptr;
    Physics2D* _physics = nullptr;
    CameraFraming _framing{*this};
    bool _wholeDollFramed = false;  // since a surprise; choosing a group frames it again
    TapToTakeOff _tapToTakeOff;
};
