/*
 * Keeps the wardrobe screen's buttons, worn marks, camera and doll in step. OnAwake measures the
 * scene and ends in ResetDressUp, which either opens the doll selection or goes straight to
 * StartGameWithDoll; from there SelectItemGroup copies a group's items, lays out their buttons and
 * moves the camera. Buttons and items are tied by position alone: btnItems[i] shows
 * itemsInSelectedGroup[i]. A change of clothes goes to the Doll first and then to
 * RefreshWornState, which asks the Doll again instead of keeping a record of its own.
 */
#include "dressup/GameDressUp.h"

#include <algorithm>

#include "ads/core/IAdsService.h"
#include "dressup/CamSize.h"
#include "dressup/GroupTabs.h"
#include "dressup/ItemButtonLook.h"
#include "dressup/ItemButtons.h"
#include "dressup/ListScrolling.h"
#include "dressup/Locking.h"
#include "dressup/SampleButtonRow.h"
#include "dressup/ScrollIntoView.h"
#include "dressup/SurpriseOutfit.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics2d/Physics2D.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/engine/ui/Text.h"
#include "platform/localization/Localize.h"
#include "util/ListExtensions.h"

// The services arrive as references and are used later without null checks, so this must run
// before OnAwake starts the opening coroutine.
void GameDressUp::Construct(IAdsService& adsService, PreferenceStore& preferences, Physics2D& physics) {
    _adsService = &adsService;
    _preferences = &preferences;
    _physics = &physics;
}

void GameDressUp::Reflect(FieldVisitor& fields) {
    fields.Require<Camera, TouchScreen>();
    fields.Field("panelDollSelection", panelDollSelection, FieldFlags::CanBeNull);
    fields.Field("dollInsteadOfSelector", dollInsteadOfSelector, FieldFlags::CanBeNull);
    fields.Field("itemGroups", itemGroups);
    fields.Field("btn_item", btn_item);
    fields.Field("btn_item_equipped", btn_item_equipped);
    fields.Field("btn_item_group", btn_item_group);
    fields.Field("btn_item_group_selected", btn_item_group_selected);
    fields.Field("itemsEquippedByDefault", itemsEquippedByDefault, FieldFlags::CanBeEmpty);
    fields.Field("slotsThatCantBeEmpty", slotsThatCantBeEmpty, FieldFlags::CanBeEmpty);
    fields.Field("popupScreenshot", popupScreenshot);
    fields.Field("popupUnequipQ", popupUnequipQ);
    fields.Field("imgItemToUnequip", imgItemToUnequip);
    fields.Field("cameraTransitionDurationSec", cameraTransitionDurationSec, FieldFlags::CanBeZero);
    fields.Field("touchScreen", touchScreen, FieldFlags::AutoLink | FieldFlags::Hidden | FieldFlags::NotSaved);

    // The strings are the names these operations are registered under, separate from the method
    // names: a method can be renamed freely, while a changed string no longer matches whatever
    // refers to the old one.
    fields.Operation("ScrollUpItemGroupsList", &GameDressUp::ScrollUpItemGroupsList);
    fields.Operation("ScrollDownItemGroupsList", &GameDressUp::ScrollDownItemGroupsList);
    fields.Operation("ScrollLeftItemGroupsList", &GameDressUp::ScrollLeftItemGroupsList);
    fields.Operation("ScrollRightItemGroupsList", &GameDressUp::ScrollRightItemGroupsList);
    fields.Operation("ScrollUpItemsList", &GameDressUp::ScrollUpItemsList);
    fields.Operation("ScrollDownItemsList", &GameDressUp::ScrollDownItemsList);
    fields.Operation("ScrollLeftItemsList", &GameDressUp::ScrollLeftItemsList);
    fields.Operation("ScrollRightItemsList", &GameDressUp::ScrollRightItemsList);
    fields.Operation("OnBtnResetPressed", &GameDressUp::OnBtnResetPressed);
    fields.Operation("CloseScreenshotStatusPopup", &GameDressUp::CloseScreenshotStatusPopup);
    fields.Operation("MuteButton", &GameDressUp::MuteButton);
    fields.Operation("ClearPref", &GameDressUp::ClearPref);
    fields.Operation("OnBtnSurprisePressed", &GameDressUp::OnBtnSurprisePressed);
    fields.Operation("StartGameWithDoll", &GameDressUp::StartGameWithDoll);
    fields.Operation("OnItemGroupBtnPressed", &GameDressUp::OnItemGroupBtnPressed);
    fields.Operation("OnItemBtnPressed", &GameDressUp::OnItemBtnPressed);
    // Both answers share OnUnequipItemA; the lambdas fix its argument and ignore the object passed
    // in, because an operation has no bool to hand over.
    fields.Operation<GameDressUp>("OnUnequipItemYes", [](GameDressUp& self, SceneObject*) { self.OnUnequipItemA(true); });
    fields.Operation<GameDressUp>("OnUnequipItemNo", [](GameDressUp& self, SceneObject*) { self.OnUnequipItemA(false); });
}

// Creation

void GameDressUp::OnAwake() {
    // The order below matters. The camera's own position and size are noted before anything moves
    // it, the sample buttons are measured before any row is laid, and ResetDressUp comes late
    // because it may select the first group at once, which needs all of these and the group tabs.
    timestampAtGameCreated = GetTime().RealtimeSinceStartup();
    camera = GetComponent<Camera>();
    defaultCameraPos = GetTransform().Position();
    if (camera) {
        defaultCameraOrthoSize = camera->OrthographicSize();
    }
    FindSceneParts();
    if (btnItem0 && btnItem1) {
        SampleButtonRow items = SampleButtonRow::FromSamples(btnItem0.Get(), btnItem1.Get());
        item0LocalPos = items.Origin();
        itemsButtonsStep = items.Step();
    }
    PopulateGroupButtons();
    // The two samples open the button list, so they are the first entries ItemButtons::Lay
    // receives; a sample missing from the scene is left out.
    for (const Ref<SceneObject>& sample : {btnItem0, btnItem1}) {
        if (sample) {
            btnItems.push_back(sample);
        }
    }
    ResetDressUp();
    StartCoroutine(CorOpeningInterstitial());
}

// Only logs a missing object and returns null, so a broken scene still starts; whoever uses the
// result has to cope with null.
SceneObject* GameDressUp::FindRequired(const char* name) const {
    SceneObject* found = GetWorld().Find(name);
    if (found == nullptr) {
        Log::Error(PrintScriptLocation() + ": the scene has no active object named '" + name + "'");
    }
    return found;
}

void GameDressUp::FindSceneParts() {
    panelItemGroups = FindRequired("PanelItemGroups");
    btnItemGroup0 = FindRequired("BtnItemGroup0");
    btnItemGroup1 = FindRequired("BtnItemGroup1");
    panelItems = FindRequired("PanelItems");
    btnItem0 = FindRequired("BtnItem0");
    btnItem1 = FindRequired("BtnItem1");
    // Pairs each scene name with the address of the member to fill, so both lists go through the
    // same lookup. A missing object is reported by FindRequired, an object without a ScrollRect is
    // reported here, and in both cases the member ends up empty.
    for (auto [name, scroll] :
         {std::pair{"ScrollRectItemGroups", &scrollRectItemGroups}, std::pair{"ScrollRectItems", &scrollRectItems}}) {
        SceneObject* object = FindRequired(name);
        *scroll = object != nullptr ? object->GetComponent<ScrollRect>() : nullptr;
        if (object != nullptr && !*scroll) {
            Log::Error(PrintScriptLocation() + ": '" + name + "' has no scroll view");
        }
    }
}

// The listener holds a plain this, so listening lasts only from here to OnDisable; a later tap
// must not reach the controller.
void GameDressUp::OnEnable() {
    if (touchScreen) {
        _tapToTakeOff.Listen(*touchScreen, [this](Vector3 position) { HandleOnTouchDownEvent(position); });
    }
}

void GameDressUp::OnDisable() { _tapToTakeOff.StopListening(); }

// Shows an interstitial on every opening but the first. With nothing stored the value is not 1, so
// the first opening only writes the 1 and the next one shows the ad. The write has to follow the
// read, or the first opening would count as a later one.
Routine GameDressUp::CorOpeningInterstitial() {
    co_await NextFrame{};
    if (_preferences->GetInt(FIRST_LAUNCH_KEY) == 1) {
        _adsService->ShowInterstitial(nullptr);
    }
    _preferences->SetInt(FIRST_LAUNCH_KEY, 1);
}

// Group buttons

void GameDressUp::PopulateGroupButtons() {
    btnItemGroups = GroupTabs::Make(GetWorld(), btnItemGroup0.Get(), btnItemGroup1.Get(), panelItemGroups.Get(), itemGroups);
}

void GameDressUp::RefreshGroupButtons() {
    GroupTabs::ShowSelected(btnItemGroups, selectedItemGroupIndex, btn_item_group, btn_item_group_selected);
}

// Selects the group first and then hands its ItemType to CamSize, if the scene has one. An object
// that is not among the tabs gives a negative index and selects nothing.
void GameDressUp::OnItemGroupBtnPressed(SceneObject* btnItemGroup) {
    int index = SampleButtonRow::IndexOf(btnItemGroups, btnItemGroup);
    if (index >= 0) {
        SelectItemGroup(index);
        const EquippableItemGroup* group = itemGroups[static_cast<std::size_t>(index)].Get();
        if (CamSize* camSize = CamSize::Instance(GetWorld()); camSize != nullptr && group != nullptr) {
            camSize->BtnPortret(group->ItemType);
        }
    }
    _preferences->SetInt(GROUP_KEY, index);
}

// Selecting a group

Locking* GameDressUp::FindLocking() const { return Locking::Instance(GetWorld()); }

// Everything that depends on the chosen group is refreshed here, in an order that counts: indices
// first, then the item list, then the buttons that read both. An index outside the list changes
// nothing; with 3 groups, 0 to 2 pass and 3 is logged and refused.
void GameDressUp::SelectItemGroup(int groupIndex) {
    if (groupIndex < 0 || groupIndex >= static_cast<int>(itemGroups.size())) {
        Log::Error(PrintScriptLocation() + ": no item group " + std::to_string(groupIndex));
        return;
    }
    Locking* locking = FindLocking();
    // Locking has to know the new group before PopulateItemButtons runs, because UpdateItemButton
    // builds its lock keys from index_group through LockGroupIndex. Set later, the new buttons
    // would show the lock states of the previous group.
    if (locking != nullptr) {
        locking->StopPendingHide();
        locking->index_group = groupIndex;
    }
    selectedItemGroupIndex = groupIndex;
    const EquippableItemGroup* group = itemGroups[static_cast<std::size_t>(groupIndex)].Get();
    if (group != nullptr) {
        itemsInSelectedGroup = group->items;
    } else {
        // A missing group empties the list, so the previous group's items can't be worn through
        // the buttons; FrameGroup then receives null and frames as for no group.
        Log::Error(PrintScriptLocation() + ": item group " + std::to_string(groupIndex) + " is missing");
        itemsInSelectedGroup.clear();
    }
    RefreshGroupButtons();
    // The chosen group stays in view, also after a reset picked the first one again.
    if (SceneObject* button = btnItemGroups[static_cast<std::size_t>(groupIndex)].Get();
        button != nullptr && scrollRectItemGroups && panelItemGroups) {
        ScrollIntoView::Horizontally(*scrollRectItemGroups, *panelItemGroups, *button);
    }
    PopulateItemButtons();
    FrameGroup(group);
}

// Choosing a group ends the whole-doll view of a surprise outfit, so a later Reframe follows the
// group again.
void GameDressUp::FrameGroup(const EquippableItemGroup* group) {
    _wholeDollFramed = false;
    auto [position, size] = FramingOf(group);
    LerpCameraToPosAndSize(position, size);
}

// The default position and size are those OnAwake read from the camera, not its present ones, so
// framings don't build on each other while the camera is moving.
std::pair<Vector3, float> GameDressUp::FramingOf(const EquippableItemGroup* group) const {
    return CameraFraming::FramingFor(*this, group, defaultCameraPos, defaultCameraOrthoSize);
}

// Null stands for the whole doll here: it is passed on after a surprise outfit and also before any
// group is chosen, while the index is still -1. The duration of 0 skips the transition that a tap
// on a tab would get.
void GameDressUp::Reframe() {
    const EquippableItemGroup* group = nullptr;
    if (!_wholeDollFramed && selectedItemGroupIndex >= 0 && selectedItemGroupIndex < static_cast<int>(itemGroups.size())) {
        group = itemGroups[static_cast<std::size_t>(selectedItemGroupIndex)].Get();
    }
    if (camera) {
        auto [position, size] = FramingOf(group);
        _framing.MoveTo(*camera, position, size, 0.0f);
    }
}

// Item buttons

void GameDressUp::PopulateItemButtons() {
    // Sizes the panel for the new number of items, returns the list to its start and only then
    // lays the buttons. The worn marks come last, since they need the buttons in place.
    int m = static_cast<int>(itemsInSelectedGroup.size());
    SampleButtonRow row(item0LocalPos, itemsButtonsStep);
    row.FitPanel(panelItems.Get(), m);
    if (scrollRectItems) {
        scrollRectItems->SetHorizontalNormalizedPosition(0.0f);
        scrollRectItems->SetVerticalNormalizedPosition(1.0f);
    }
    ItemButtons::Lay(GetWorld(), row, btnItem0.Get(), panelItems.Get(), btnItems, m, PrintScriptLocation());
    // There may be fewer buttons than items or more, so only positions present in both lists are
    // filled: with 5 items and 3 buttons, 0 to 2. Buttons beyond the items have nothing to show.
    for (int i = 0; i < std::min(m, static_cast<int>(btnItems.size())); ++i) {
        if (btnItems[static_cast<std::size_t>(i)]) {
            UpdateItemButton(i);
        }
    }
    RefreshWornState();
}

// Prefers the group Locking holds and falls back on the selected one in a scene without Locking.
// SelectItemGroup sets both to the same value.
int GameDressUp::LockGroupIndex() const {
    const Locking* locking = FindLocking();
    return locking != nullptr ? locking->index_group : selectedItemGroupIndex;
}

// Built anew for each question, so the answer rests on the present groups, buttons and
// preferences; nothing has to be refreshed after an unlock.
ItemLocks GameDressUp::Locks() const { return ItemLocks(itemGroups, btnItems, *_preferences); }

bool GameDressUp::IsItemPositionOpen(int itemIndex, int groupIndex) const {
    return Locks().IsPositionOpen(itemIndex, groupIndex);
}

// The index must lie within both btnItems and itemsInSelectedGroup, which the caller checks. Child
// 0 of a button is its picture and child 1 its lock, so reordering the children in the scene
// breaks this.
void GameDressUp::UpdateItemButton(int index) {
    SceneObject* button = btnItems[static_cast<std::size_t>(index)].Get();
    const EquippableItem* item = itemsInSelectedGroup[static_cast<std::size_t>(index)].Get();
    ItemButtonLook::ShowIcon(item, SampleButtonRow::ImageOfChild(button, 0));
    if (SceneObject* lock = SampleButtonRow::ChildAt(button, 1)) {
        // The lock's object name is part of the preference key, together with the group index.
        // Renaming a lock object would therefore lose track of what was unlocked under the old
        // name.
        bool unlocked = _preferences->GetInt(Locking::LockKey(lock->Name(), LockGroupIndex())) != 0;
        ItemButtonLook::ShowLock(*lock, unlocked, item != nullptr && item->locking);
    }
}

// Asks the doll about each item and swaps the button's background to match. To be called after
// each change of clothes or of buttons; without a doll, every button shows as not worn.
void GameDressUp::RefreshWornState() {
    std::size_t m = std::min(itemsInSelectedGroup.size(), btnItems.size());
    for (std::size_t i = 0; i < m; ++i) {
        auto* background = btnItems[i] ? btnItems[i]->GetComponent<Image>() : nullptr;
        if (background == nullptr) {
            continue;
        }
        bool worn = doll && doll->HasItemEquipped(itemsInSelectedGroup[i].Get());
        background->SetSprite(worn ? btn_item_equipped : btn_item);
    }
}

// One protected slot is enough to keep an item on: if it needs two slots and only the second is in
// slotsThatCantBeEmpty, the answer is false. An item that needs no slots can always come off.
bool GameDressUp::CanBeUnequippedWithoutReplacement(const EquippableItem& item) const {
    return std::none_of(item.neededSlots.begin(), item.neededSlots.end(), [this](Slot slot) {
        return std::find(slotsThatCantBeEmpty.begin(), slotsThatCantBeEmpty.end(), slot) != slotsThatCantBeEmpty.end();
    });
}

// Null also when there is no doll, which is why the callers use doll without a check of their own.
// The upper bound matters because the button list can be longer than the group: with 1 item and
// the 2 sample buttons, the second button has no item.
EquippableItem* GameDressUp::ItemOfButton(SceneObject* btnItem) const {
    int index = SampleButtonRow::IndexOf(btnItems, btnItem);
    if (index < 0 || index >= static_cast<int>(itemsInSelectedGroup.size()) || !doll) {
        return nullptr;
    }
    return itemsInSelectedGroup[static_cast<std::size_t>(index)].Get();
}

// A tap toggles: an item not worn goes on, a worn one comes off, and one whose slot may not be
// empty stays on and only plays the take-off sound. To change that last one, the player picks
// another item.
void GameDressUp::OnItemBtnPressed(SceneObject* btnItem) {
    EquippableItem* item = ItemOfButton(btnItem);
    if (item == nullptr) {
        return;
    }
    if (!doll->HasItemEquipped(item)) {
        PutOn(*item);
    } else if (CanBeUnequippedWithoutReplacement(*item)) {
        TakeOff(*item);
    } else if (DressUpFeedback* feedback = Feedback()) {
        feedback->Play(feedback->takeOffSound);  // it stays on, but the tap is heard
    }
    RefreshWornState();
}

// Unlike OnItemBtnPressed this never takes an item off, so calling it for an item already worn
// changes nothing.
void GameDressUp::WearItemOfButton(SceneObject* btnItem) {
    EquippableItem* item = ItemOfButton(btnItem);
    if (item != nullptr && !doll->HasItemEquipped(item)) {
        PutOn(*item);
        RefreshWornState();
    }
}

// Doll selection and reset

void GameDressUp::ResetDressUp() {
    for (const Ref<SceneObject>& popup : {popupScreenshot, popupUnequipQ}) {
        if (popup) {
            popup->SetActive(false);
        }
    }
    // Without a preset doll the selection panel opens and the reset ends here; the groups are then
    // filled by StartGameWithDoll once a doll is picked.
    if (!dollInsteadOfSelector) {
        if (panelDollSelection) {
            panelDollSelection->SetActive(true);
        } else {
            Log::Error(PrintScriptLocation() + ": neither a doll selection panel nor a doll to use instead");
        }
        return;
    }
    StartGameWithDoll(dollInsteadOfSelector.Get());
}

void GameDressUp::StartGameWithDoll(SceneObject* dollTemplate) {
    // The template is checked before anything is touched, so a wrong one leaves the current doll
    // and the selection panel as they were.
    if (dollTemplate == nullptr || dollTemplate->GetComponent<Doll>() == nullptr) {
        Log::Error(PrintScriptLocation() + ": StartGameWithDoll needs a doll template, got " +
                   (dollTemplate != nullptr ? "'" + dollTemplate->Name() + "', which has no Doll" : std::string("nothing")));
        return;
    }
    if (panelDollSelection) {
        panelDollSelection->SetActive(false);
    }
    if (doll) {
        // A second pick replaces the first doll instead of leaving it on stage.
        GetWorld().Destroy(doll->GetSceneObject());
    }
    // The doll on stage is a clone, so what she wears never changes the template and a reset can
    // start from it again.
    doll = GetWorld().Instantiate(*dollTemplate).GetComponent<Doll>();
    if (!itemGroups.empty()) {
        SelectItemGroup(0);
    }
    std::vector<Ref<EquippableItem>> defaults = itemsEquippedByDefault;
    for (const Ref<EquippableItem>& item : defaults) {
        doll->EquipItem(item.Get());
    }
    doll->EquipDefaultDollSpecificItems();
    // SelectItemGroup marked the buttons before the defaults were put on, so the marks have to be
    // set once more.
    RefreshWornState();
}

void GameDressUp::OnBtnResetPressed() {
    if (doll) {
        GetWorld().Destroy(doll->GetSceneObject());
    }
    // Cleared before ResetDressUp, which may lead straight into StartGameWithDoll; that would
    // otherwise find the old doll and destroy it a second time. If the selection panel opens
    // instead, item buttons do nothing until a doll is picked.
    doll = nullptr;
    ResetDressUp();
    _adsService->ShowInterstitial(nullptr);
}

// Camera

void GameDressUp::LerpCameraToPosAndSize(Vector3 reqPos, float reqSize) {
    if (camera) {
        _framing.MoveTo(*camera, reqPos, reqSize, cameraTransitionDurationSec);
    }
}

// Taking an item off by tapping it on the doll

void GameDressUp::HandleOnTouchDownEvent(Vector3 tapPos) {
    // Nothing comes off here: a tap on a worn item that may be removed only opens the question,
    // and OnUnequipItemA carries out the answer.
    if (!camera) {
        return;
    }
    // What the tap hits is the copy on the doll, not the template, hence the calls for displayed
    // items below. It is stored for OnUnequipItemA and overwritten by each tap, also by one that
    // hits nothing.
    displayedItemToUnequip = TapToTakeOff::ShownItemUnder(*camera, *_physics, tapPos);
    EquippableItem* item = displayedItemToUnequip.Get();
    if (item == nullptr || !doll || !doll->HasDisplayedItemEquipped(item) || !CanBeUnequippedWithoutReplacement(*item)) {
        return;
    }
    if (popupUnequipQ) {
        popupUnequipQ->SetActive(true);
    }
    ItemButtonLook::ShowIcon(item, imgItemToUnequip.Get());
    if (DressUpFeedback* feedback = Feedback()) {
        feedback->PopupOpened();
    }
}

// Closes the question whatever the answer and forgets the item at the end, so an answer can't be
// applied twice. A no changes nothing on the doll.
void GameDressUp::OnUnequipItemA(bool wantsToUnequip) {
    if (popupUnequipQ) {
        popupUnequipQ->SetActive(false);
    }
    if (wantsToUnequip && doll) {
        // The feedback comes before the removal because it works on the displayed copy, which must
        // still be on the doll.
        if (DressUpFeedback* feedback = Feedback(); feedback != nullptr && displayedItemToUnequip) {
            feedback->TakeOff(*doll, *displayedItemToUnequip);
        }
        doll->UnequipDisplayedItem(displayedItemToUnequip.Get());
        RefreshWornState();
    }
    displayedItemToUnequip = nullptr;
}

// Scrolling

void GameDressUp::CorrectScrollPosToWorkAroundBugFor(ScrollRect* scrollRect) { ListScrolling::KeepOffTheEnds(scrollRect); }

// The sign runs against the arrow's name: up passes -KICK in y and down KICK, left passes KICK in
// x and right -KICK. The same holds for the items list below.
void GameDressUp::ScrollUpItemGroupsList() { ListScrolling::Kick(scrollRectItemGroups.Get(), {0.0f, -ListScrolling::KICK}); }
void GameDressUp::ScrollDownItemGroupsList() { ListScrolling::Kick(scrollRectItemGroups.Get(), {0.0f, ListScrolling::KICK}); }
void GameDressUp::ScrollLeftItemGroupsList() { ListScrolling::Kick(scrollRectItemGroups.Get(), {ListScrolling::KICK, 0.0f}); }
void GameDressUp::ScrollRightItemGroupsList() { ListScrolling::Kick(scrollRectItemGroups.Get(), {-ListScrolling::KICK, 0.0f}); }
void GameDressUp::ScrollUpItemsList() { ListScrolling::Kick(scrollRectItems.Get(), {0.0f, -ListScrolling::KICK}); }
void GameDressUp::ScrollDownItemsList() { ListScrolling::Kick(scrollRectItems.Get(), {0.0f, ListScrolling::KICK}); }
void GameDressUp::ScrollLeftItemsList() { ListScrolling::Kick(scrollRectItems.Get(), {ListScrolling::KICK, 0.0f}); }
void GameDressUp::ScrollRightItemsList() { ListScrolling::Kick(scrollRectItems.Get(), {-ListScrolling::KICK, 0.0f}); }

// Popups, sound and preferences

void GameDressUp::ShowScreenshotStatusPopup(const std::string& msg) {
    if (!popupScreenshot) {
        Log::Error(PrintScriptLocation() + ": no screenshot popup to show '" + msg + "' in");
        return;
    }
    // The true makes the search include inactive objects, needed because the popup is normally
    // still hidden at this point. Text and localization are done before it is shown, so the old
    // message doesn't flash up.
    if (auto* label = popupScreenshot->GetComponentInChildren<Text>(true)) {
        label->SetText(msg);
    }
    OnLocalize();
    popupScreenshot->SetActive(true);
}

// Closing is also a moment for an interstitial, which is requested even if the popup is absent.
void GameDressUp::CloseScreenshotStatusPopup() {
    if (popupScreenshot) {
        popupScreenshot->SetActive(false);
    }
    _adsService->ShowInterstitial(nullptr);
}

void GameDressUp::OnLocalize() {
    if (auto* localize = GetComponent<Localize>()) {
        localize->OnLocalize(true);
        Log::Info("Local");
    }
}

// mute holds what the next press will do, not the present state. It starts true, so the first
// press sets the volume to 0 and flips it to false, and the second sets the volume to 1 again. The
// flag flips even without an AudioSource.
void GameDressUp::MuteButton() {
    Log::Info(mute ? "True" : "False");
    if (auto* source = GetComponent<AudioSource>()) {
        source->SetVolume(mute ? 0.0f : 1.0f);
    }
    mute = !mute;
}

// Clears the whole store, not just this screen's keys: the unlocked items are locked again and the
// next opening counts as the first.
void GameDressUp::ClearPref() { _preferences->DeleteAll(); }

// Beyond the wardrobe rules: the surprise outfit and the answer to every put-on

void GameDressUp::PutOn(EquippableItem& item) {
    // Needs a doll, which the callers have checked. The copy is asked for after EquipItem, since
    // it exists only once the item is worn; the final false tells a single item from a surprise
    // outfit, which passes true.
    DressUpFeedback::SettleDoll(*doll);
    doll->EquipItem(&item);
    if (DressUpFeedback* feedback = Feedback()) {
        feedback->PutOn(*doll, {doll->GetDisplayedCopy(&item)}, false);
    }
}

void GameDressUp::TakeOff(EquippableItem& item) {
    // The reverse order of PutOn: the displayed copy has to be fetched and given to the feedback
    // while the item is still on the doll.
    if (DressUpFeedback* feedback = Feedback()) {
        if (const EquippableItem* copy = doll->GetDisplayedCopy(&item)) {
            feedback->TakeOff(*doll, *copy);
        }
    }
    doll->UnequipItem(&item);
}

bool GameDressUp::IsItemOpen(const EquippableItem& item) const { return Locks().IsOpen(item); }

void GameDressUp::OnBtnSurprisePressed() {
    auto* outfit = GetComponent<SurpriseOutfit>();
    if (!doll || outfit == nullptr) {
        return;
    }
    // Only open items are offered to the outfit, so a surprise never puts on a locked one. If
    // nothing can be picked, the doll keeps her clothes and the camera stays where it is.
    std::vector<EquippableItem*> picks =
        outfit->Pick([this](const EquippableItem& item) { return IsItemOpen(item); }, ListExtensions::Generator());
    if (picks.empty()) {
        return;
    }
    DressUpFeedback::SettleDoll(*doll);
    // A new look starts from the doll's own clothes: what the outfit does not replace comes off,
    // except what may never leave its slot empty (the background).
    for (const Ref<EquippableItemGroup>& group : itemGroups) {
        // A missing group counts as an empty list. Items that are among the picks stay on, so they
        // are not taken off and put straight back.
        for (const Ref<EquippableItem>& item : group ? group->items : std::vector<Ref<EquippableItem>>{}) {
            if (item && doll->HasItemEquipped(item.Get()) && CanBeUnequippedWithoutReplacement(*item) &&
                std::find(picks.begin(), picks.end(), item.Get()) == picks.end()) {
                doll->UnequipItem(item.Get());
            }
        }
    }
    std::vector<EquippableItem*> shown;
    for (EquippableItem* item : picks) {
        // Asked before EquipItem, after which each pick would count as worn. Only items that were
        // not on before go to the feedback: with 4 picks of which 1 was already worn, at most 3
        // are shown.
        bool isNew = !doll->HasItemEquipped(item);
        doll->EquipItem(item);
        if (EquippableItem* copy = doll->GetDisplayedCopy(item); copy != nullptr && isNew) {
            shown.push_back(copy);
        }
    }
    RefreshWornState();
    if (DressUpFeedback* feedback = Feedback()) {
        feedback->PutOn(*doll, shown, true);
    }
    // A new outfit is seen whole, not from the shoulders up because the jewellery was open.
    _wholeDollFramed = true;
    // Goes to the camera directly because FrameGroup would clear the flag just set. The selected
    // group and its buttons stay as they are; only the view changes.
    auto [position, size] = FramingOf(nullptr);
    LerpCameraToPosAndSize(position, size);
    if (CamSize* camSize = CamSize::Instance(GetWorld())) {
        camSize->BtnPortret(EquippableItemType::Default);
    }
}
