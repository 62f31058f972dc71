#include "dressup/GameDressUp.h"

#include <algorithm>
#include <cmath>

#include "ads/core/IAdsService.h"
#include "dressup/ActiveSubtree.h"
#include "dressup/CamSize.h"
#include "dressup/Locking.h"
#include "dressup/ScrollIntoView.h"
#include "dressup/SurpriseOutfit.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics2d/Collider2D.h"
#include "platform/engine/physics2d/Physics2D.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/localization/Localize.h"

namespace {

constexpr float SAME_POSITION_SQUARED = 1e-10f;

float SquaredDistance(Vector3 a, Vector3 b) {
    Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

Vector2 AbsoluteSpan(Vector3 step, int count) {
    return {std::fabs(step.x * static_cast<float>(count)), std::fabs(step.y * static_cast<float>(count))};
}

void SetRectSize(SceneObject* panel, Vector2 size) {
    if (auto* rect = panel != nullptr ? panel->GetComponent<RectTransform>() : nullptr) {
        rect->SetSize(size);
    }
}

SceneObject* ChildAt(const SceneObject* object, std::size_t index) {
    if (object == nullptr || object->Children().size() <= index) {
        return nullptr;
    }
    return object->Children()[index].get();
}

Image* ImageOfChild(const SceneObject* object, std::size_t index) {
    SceneObject* child = ChildAt(object, index);
    return child != nullptr ? child->GetComponent<Image>() : nullptr;
}

}  // namespace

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
}

bool GameDressUp::InvokeOperation(std::string_view name, SceneObject* argument) {
    struct Plain {
        std::string_view name;
        void (GameDressUp::*operation)();
    };
    static constexpr Plain PLAIN[] = {
        {"ScrollUpItemGroupsList", &GameDressUp::ScrollUpItemGroupsList},
        {"ScrollDownItemGroupsList", &GameDressUp::ScrollDownItemGroupsList},
        {"ScrollLeftItemGroupsList", &GameDressUp::ScrollLeftItemGroupsList},
        {"ScrollRightItemGroupsList", &GameDressUp::ScrollRightItemGroupsList},
        {"ScrollUpItemsList", &GameDressUp::ScrollUpItemsList},
        {"ScrollDownItemsList", &GameDressUp::ScrollDownItemsList},
        {"ScrollLeftItemsList", &GameDressUp::ScrollLeftItemsList},
        {"ScrollRightItemsList", &GameDressUp::ScrollRightItemsList},
        {"OnBtnResetPressed", &GameDressUp::OnBtnResetPressed},
        {"CloseScreenshotStatusPopup", &GameDressUp::CloseScreenshotStatusPopup},
        {"MuteButton", &GameDressUp::MuteButton},
        {"ClearPref", &GameDressUp::ClearPref},
        {"OnBtnSurprisePressed", &GameDressUp::OnBtnSurprisePressed},
    };
    for (const Plain& plain : PLAIN) {
        if (plain.name == name) {
            (this->*plain.operation)();
            return true;
        }
    }
    if (name == "StartGameWithDoll") {
        StartGameWithDoll(argument);
    } else if (name == "OnItemGroupBtnPressed") {
        OnItemGroupBtnPressed(argument);
    } else if (name == "OnItemBtnPressed") {
        OnItemBtnPressed(argument);
    } else if (name == "OnUnequipItemYes") {
        OnUnequipItemA(true);
    } else if (name == "OnUnequipItemNo") {
        OnUnequipItemA(false);
    } else {
        return false;
    }
    return true;
}

// Creation

void GameDressUp::OnAwake() {
    timestampAtGameCreated = GetTime().RealtimeSinceStartup();
    camera = GetComponent<Camera>();
    defaultCameraPos = GetTransform().Position();
    if (camera) {
        defaultCameraOrthoSize = camera->OrthographicSize();
    }
    FindSceneParts();
    if (btnItem0 && btnItem1) {
        item0LocalPos = btnItem0->GetTransform().LocalPosition();
        itemsButtonsStep = btnItem1->GetTransform().LocalPosition() - item0LocalPos;
    }
    PopulateGroupButtons();
    for (const Ref<SceneObject>& sample : {btnItem0, btnItem1}) {
        if (sample) {
            btnItems.push_back(sample);
        }
    }
    ResetDressUp();
    StartCoroutine(CorOpeningInterstitial());
}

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
    for (auto [name, scroll] : {std::pair{"ScrollRectItemGroups", &scrollRectItemGroups},
                                std::pair{"ScrollRectItems", &scrollRectItems}}) {
        SceneObject* object = FindRequired(name);
        *scroll = object != nullptr ? object->GetComponent<ScrollRect>() : nullptr;
        if (object != nullptr && !*scroll) {
            Log::Error(PrintScriptLocation() + ": '" + name + "' has no scroll view");
        }
    }
}

void GameDressUp::OnEnable() {
    if (touchScreen) {
        _touchDownToken = touchScreen->OnTouchDownEvent.Subscribe([this](Vector3 position) { HandleOnTouchDownEvent(position); });
    }
}

void GameDressUp::OnDisable() {
    if (touchScreen && _touchDownToken != 0) {
        touchScreen->OnTouchDownEvent.Unsubscribe(_touchDownToken);
    }
    _touchDownToken = 0;
}

Routine GameDressUp::CorOpeningInterstitial() {
    co_await NextFrame{};
    if (_preferences == nullptr) {
        Log::Error(PrintScriptLocation() + ": no preference store; the opening interstitial is skipped");
        co_return;
    }
    if (_preferences->GetInt(FIRST_LAUNCH_KEY) == 1) {
        RequestInterstitial();
    }
    _preferences->SetInt(FIRST_LAUNCH_KEY, 1);
}

void GameDressUp::RequestInterstitial() {
    if (_adsService != nullptr) {
        _adsService->ShowInterstitial(nullptr);
    }
}

// Group buttons

void GameDressUp::PopulateGroupButtons() {
    int n = static_cast<int>(itemGroups.size());
    Vector3 origin;
    Vector3 step;
    if (btnItemGroup0 && btnItemGroup1) {
        origin = btnItemGroup0->GetTransform().LocalPosition();
        step = btnItemGroup1->GetTransform().LocalPosition() - origin;
    }
    SetRectSize(panelItemGroups.Get(), AbsoluteSpan(step, n));
    btnItemGroups.assign(static_cast<std::size_t>(n), Ref<SceneObject>());
    if (btnItemGroup1) {
        if (n < 2) {
            btnItemGroup1->SetActive(false);
        } else {
            btnItemGroups[1] = btnItemGroup1;
        }
    }
    if (btnItemGroup0) {
        if (n == 0) {
            btnItemGroup0->SetActive(false);
        } else {
            btnItemGroups[0] = btnItemGroup0;
        }
    }
    for (int i = 2; i < n && btnItemGroup0 && panelItemGroups; ++i) {
        SceneObject& clone = GetWorld().Instantiate(*btnItemGroup0, panelItemGroups.Get());
        clone.SetName(GROUP_BUTTON_PREFIX + std::to_string(i));
        clone.GetTransform().SetLocalPosition(origin + step * static_cast<float>(i));
        btnItemGroups[static_cast<std::size_t>(i)] = &clone;
    }
    for (int i = 0; i < n; ++i) {
        const EquippableItemGroup* group = itemGroups[static_cast<std::size_t>(i)].Get();
        if (Image* icon = ImageOfChild(btnItemGroups[static_cast<std::size_t>(i)].Get(), 0); icon != nullptr && group != nullptr) {
            icon->SetSprite(group->icon);
        }
    }
}

void GameDressUp::RefreshGroupButtons() {
    for (std::size_t i = 0; i < btnItemGroups.size(); ++i) {
        if (auto* background = btnItemGroups[i] ? btnItemGroups[i]->GetComponent<Image>() : nullptr) {
            bool selected = static_cast<int>(i) == selectedItemGroupIndex;
            background->SetSprite(selected ? btn_item_group_selected : btn_item_group);
        }
    }
}

int GameDressUp::IndexOf(const std::vector<Ref<SceneObject>>& buttons, const SceneObject* button) {
    if (button == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] == button) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameDressUp::OnItemGroupBtnPressed(SceneObject* btnItemGroup) {
    int index = IndexOf(btnItemGroups, btnItemGroup);
    if (index >= 0) {
        SelectItemGroup(index);
        const EquippableItemGroup* group = itemGroups[static_cast<std::size_t>(index)].Get();
        if (CamSize* camSize = CamSize::Instance(); camSize != nullptr && group != nullptr) {
            camSize->BtnPortret(group->ItemType);
        }
    }
    if (_preferences != nullptr) {
        _preferences->SetInt(GROUP_KEY, index);
    }
}

// Selecting a group

Locking* GameDressUp::FindLocking() const { return Locking::Instance(GetWorld()); }

void GameDressUp::SelectItemGroup(int groupIndex) {
    if (groupIndex < 0 || groupIndex >= static_cast<int>(itemGroups.size())) {
        Log::Error(PrintScriptLocation() + ": no item group " + std::to_string(groupIndex));
        return;
    }
    Locking* locking = FindLocking();
    if (locking != nullptr) {
        locking->StopPendingHide();
        locking->index_group = groupIndex;
    }
    selectedItemGroupIndex = groupIndex;
    const EquippableItemGroup* group = itemGroups[static_cast<std::size_t>(groupIndex)].Get();
    if (group != nullptr) {
        itemsInSelectedGroup = group->items;
    } else {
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

void GameDressUp::FrameGroup(const EquippableItemGroup* group) {
    const Camera* framing = group != nullptr ? ActiveSubtree::FindFirst<Camera>(group->GetSceneObject()) : nullptr;
    if (framing != nullptr) {
        LerpCameraToPosAndSize(framing->GetTransform().Position(), framing->OrthographicSize());
    } else {
        LerpCameraToPosAndSize(defaultCameraPos, defaultCameraOrthoSize);
    }
}

// Item buttons

void GameDressUp::PopulateItemButtons() {
    int m = static_cast<int>(itemsInSelectedGroup.size());
    SetRectSize(panelItems.Get(), AbsoluteSpan(itemsButtonsStep, m));
    if (scrollRectItems) {
        scrollRectItems->SetHorizontalNormalizedPosition(0.0f);
        scrollRectItems->SetVerticalNormalizedPosition(1.0f);
    }
    for (int index = static_cast<int>(btnItems.size()); index < m && btnItem0 && panelItems; ++index) {
        CreateItemButton(index);
    }
    for (int i = 0; i < static_cast<int>(btnItems.size()); ++i) {
        SceneObject* button = btnItems[static_cast<std::size_t>(i)].Get();
        if (button == nullptr) {
            continue;
        }
        if (i < m) {
            button->SetActive(true);
            button->GetTransform().SetLocalPosition(item0LocalPos + itemsButtonsStep * static_cast<float>(i));
            UpdateItemButton(i);
        } else {
            button->SetActive(false);
        }
    }
    RefreshWornState();
}

void GameDressUp::CreateItemButton(int index) {
    SceneObject& clone = GetWorld().Instantiate(*btnItem0, panelItems.Get());
    clone.SetName(ITEM_BUTTON_PREFIX + std::to_string(index));
    if (SceneObject* lock = ChildAt(&clone, 1)) {
        lock->SetName(LOCK_PREFIX + std::to_string(index));
    } else {
        Log::Error(PrintScriptLocation() + ": BtnItem0 has no lock overlay as its second child; '" + clone.Name() +
                   "' cannot be locked");
    }
    clone.GetTransform().SetLocalPosition(item0LocalPos + itemsButtonsStep * static_cast<float>(index));
    btnItems.emplace_back(&clone);
}

int GameDressUp::LockGroupIndex() const {
    const Locking* locking = FindLocking();
    return locking != nullptr ? locking->index_group : selectedItemGroupIndex;
}

std::string GameDressUp::LockKeyOf(int itemIndex, int groupIndex) const {
    // Positions without a button yet get the overlay name their button will be given.
    const SceneObject* button = itemIndex < static_cast<int>(btnItems.size()) ? btnItems[static_cast<std::size_t>(itemIndex)].Get() : nullptr;
    const SceneObject* lock = ChildAt(button, 1);
    std::string overlayName = lock != nullptr ? lock->Name() : LOCK_PREFIX + std::to_string(itemIndex);
    return Locking::LockKey(overlayName, groupIndex);
}

bool GameDressUp::IsItemPositionOpen(int itemIndex, int groupIndex) const {
    const EquippableItemGroup* group =
        groupIndex >= 0 && groupIndex < static_cast<int>(itemGroups.size()) ? itemGroups[static_cast<std::size_t>(groupIndex)].Get() : nullptr;
    if (group == nullptr || itemIndex < 0 || itemIndex >= static_cast<int>(group->items.size())) {
        return false;
    }
    const EquippableItem* item = group->items[static_cast<std::size_t>(itemIndex)].Get();
    if (item == nullptr) {
        return false;
    }
    bool unlocked = _preferences != nullptr && _preferences->GetInt(LockKeyOf(itemIndex, groupIndex)) != 0;
    return unlocked || !item->locking;
}

void GameDressUp::ShowOnImage(Image* image, const std::shared_ptr<const Sprite>& sprite, const Color& color) {
    if (image != nullptr) {
        image->SetSprite(sprite);
        image->SetColor(color);
    }
}

void GameDressUp::ShowIconOf(const EquippableItem& item, Image* image) {
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    item.GetIcon(sprite, color);
    ShowOnImage(image, sprite, color);
}

void GameDressUp::UpdateItemButton(int index) {
    SceneObject* button = btnItems[static_cast<std::size_t>(index)].Get();
    const EquippableItem* item = itemsInSelectedGroup[static_cast<std::size_t>(index)].Get();
    if (item != nullptr) {
        ShowIconOf(*item, ImageOfChild(button, 0));
    } else {
        ShowOnImage(ImageOfChild(button, 0), nullptr, Color::White());
    }
    SceneObject* lock = ChildAt(button, 1);
    if (lock == nullptr) {
        return;
    }
    int stored = _preferences != nullptr ? _preferences->GetInt(Locking::LockKey(lock->Name(), LockGroupIndex())) : 0;
    if (stored != 0) {
        lock->SetActive(false);
        return;
    }
    lock->SetActive(item != nullptr && item->locking);
    if (auto* lockButton = lock->GetComponent<Button>()) {
        lockButton->SetEnabled(true);
    }
    // An overlay that played its unlock on another group's item shows this group's lock at rest.
    if (auto* animator = lock->GetComponent<Animator>()) {
        animator->SetBool(Locking::STAR_EXIT, false);
    }
}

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

bool GameDressUp::CanBeUnequippedWithoutReplacement(const EquippableItem& item) const {
    return std::none_of(item.neededSlots.begin(), item.neededSlots.end(), [this](Slot slot) {
        return std::find(slotsThatCantBeEmpty.begin(), slotsThatCantBeEmpty.end(), slot) != slotsThatCantBeEmpty.end();
    });
}

void GameDressUp::OnItemBtnPressed(SceneObject* btnItem) {
    int index = IndexOf(btnItems, btnItem);
    if (index < 0 || index >= static_cast<int>(itemsInSelectedGroup.size()) || !doll) {
        return;
    }
    EquippableItem* item = itemsInSelectedGroup[static_cast<std::size_t>(index)].Get();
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

void GameDressUp::WearItemOfButton(SceneObject* btnItem) {
    int index = IndexOf(btnItems, btnItem);
    if (index < 0 || index >= static_cast<int>(itemsInSelectedGroup.size()) || !doll) {
        return;
    }
    EquippableItem* item = itemsInSelectedGroup[static_cast<std::size_t>(index)].Get();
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
    doll = GetWorld().Instantiate(*dollTemplate).GetComponent<Doll>();
    if (!itemGroups.empty()) {
        SelectItemGroup(0);
    }
    std::vector<Ref<EquippableItem>> defaults = itemsEquippedByDefault;
    for (const Ref<EquippableItem>& item : defaults) {
        doll->EquipItem(item.Get());
    }
    doll->EquipDefaultDollSpecificItems();
    RefreshWornState();
}

void GameDressUp::OnBtnResetPressed() {
    if (doll) {
        GetWorld().Destroy(doll->GetSceneObject());
    }
    doll = nullptr;
    ResetDressUp();
    RequestInterstitial();
}

// Camera

void GameDressUp::LerpCameraToPosAndSize(Vector3 reqPos, float reqSize) {
    if (!camera) {
        return;
    }
    if (SquaredDistance(GetTransform().Position(), reqPos) < SAME_POSITION_SQUARED && camera->OrthographicSize() == reqSize) {
        return;
    }
    if (cameraTransitionDurationSec == 0.0f) {
        GetTransform().SetPosition(reqPos);
        camera->SetOrthographicSize(reqSize);
        return;
    }
    // Only the previous move stops: the opening interstitial may still be waiting on this component.
    StopCoroutine(_cameraMove);
    _cameraMove = StartCoroutine(CorMoveCamera(reqPos, reqSize));
}

Routine GameDressUp::CorMoveCamera(Vector3 reqPos, float reqSize) {
    float duration = cameraTransitionDurationSec;
    double start = GetTime().PreciseTime();
    double end = start + duration;
    Vector3 initialPos = GetTransform().Position();
    float initialSize = camera->OrthographicSize();
    while (true) {
        double now = GetTime().PreciseTime();
        if (now >= end) {
            GetTransform().SetPosition(reqPos);
            camera->SetOrthographicSize(reqSize);
            co_return;
        }
        float t = std::clamp(static_cast<float>((now - start) / duration), 0.0f, 1.0f);
        GetTransform().SetPosition(initialPos + (reqPos - initialPos) * t);
        camera->SetOrthographicSize(initialSize + (reqSize - initialSize) * t);
        co_await NextFrame{};
    }
}

// Taking an item off by tapping it on the doll

void GameDressUp::HandleOnTouchDownEvent(Vector3 tapPos) {
    if (!camera || _physics == nullptr) {
        return;
    }
    Vector3 world = camera->ScreenToWorldPoint(tapPos);
    SpriteRenderer* top = nullptr;
    for (Collider2D* collider : _physics->OverlapPointAll(world.XY())) {
        auto* renderer = collider->GetSceneObject().GetComponent<SpriteRenderer>();
        if (renderer != nullptr && (top == nullptr || renderer->SortingOrder() > top->SortingOrder())) {
            top = renderer;
        }
    }
    displayedItemToUnequip = EquippableItem::GetEquippableItemToWhichSpriteBelongs(top);
    EquippableItem* item = displayedItemToUnequip.Get();
    if (item == nullptr || !doll || !doll->HasDisplayedItemEquipped(item) || !CanBeUnequippedWithoutReplacement(*item)) {
        return;
    }
    if (popupUnequipQ) {
        popupUnequipQ->SetActive(true);
    }
    ShowIconOf(*item, imgItemToUnequip.Get());
    if (DressUpFeedback* feedback = Feedback()) {
        feedback->PopupOpened();
    }
}

void GameDressUp::OnUnequipItemA(bool wantsToUnequip) {
    if (popupUnequipQ) {
        popupUnequipQ->SetActive(false);
    }
    if (wantsToUnequip && doll) {
        if (DressUpFeedback* feedback = Feedback(); feedback != nullptr && displayedItemToUnequip) {
            feedback->TakeOff(*doll, *displayedItemToUnequip);
        }
        doll->UnequipDisplayedItem(displayedItemToUnequip.Get());
        RefreshWornState();
    }
    displayedItemToUnequip = nullptr;
}

// Scrolling

void GameDressUp::CorrectScrollPosToWorkAroundBugFor(ScrollRect* scrollRect) {
    const auto* rect = scrollRect != nullptr ? scrollRect->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    Vector2 size = rect->Size();
    if (size.x > size.y) {
        scrollRect->SetHorizontalNormalizedPosition(
            std::clamp(scrollRect->HorizontalNormalizedPosition(), SCROLL_EDGE, 1.0f - SCROLL_EDGE));
    } else {
        scrollRect->SetVerticalNormalizedPosition(std::clamp(scrollRect->VerticalNormalizedPosition(), SCROLL_EDGE, 1.0f - SCROLL_EDGE));
    }
}

void GameDressUp::ScrollBy(ScrollRect* scrollRect, Vector2 kick) {
    if (scrollRect == nullptr) {
        return;
    }
    CorrectScrollPosToWorkAroundBugFor(scrollRect);
    scrollRect->SetVelocity(scrollRect->Velocity() + kick);
}

void GameDressUp::ScrollUpItemGroupsList() { ScrollBy(scrollRectItemGroups.Get(), {0.0f, -SCROLL_KICK}); }
void GameDressUp::ScrollDownItemGroupsList() { ScrollBy(scrollRectItemGroups.Get(), {0.0f, SCROLL_KICK}); }
void GameDressUp::ScrollLeftItemGroupsList() { ScrollBy(scrollRectItemGroups.Get(), {SCROLL_KICK, 0.0f}); }
void GameDressUp::ScrollRightItemGroupsList() { ScrollBy(scrollRectItemGroups.Get(), {-SCROLL_KICK, 0.0f}); }
void GameDressUp::ScrollUpItemsList() { ScrollBy(scrollRectItems.Get(), {0.0f, -SCROLL_KICK}); }
void GameDressUp::ScrollDownItemsList() { ScrollBy(scrollRectItems.Get(), {0.0f, SCROLL_KICK}); }
void GameDressUp::ScrollLeftItemsList() { ScrollBy(scrollRectItems.Get(), {SCROLL_KICK, 0.0f}); }
void GameDressUp::ScrollRightItemsList() { ScrollBy(scrollRectItems.Get(), {-SCROLL_KICK, 0.0f}); }

// Popups, sound and preferences

void GameDressUp::ShowScreenshotStatusPopup(const std::string& msg) {
    if (!popupScreenshot) {
        Log::Error(PrintScriptLocation() + ": no screenshot popup to show '" + msg + "' in");
        return;
    }
    if (auto* label = popupScreenshot->GetComponentInChildren<Text>(true)) {
        label->SetText(msg);
    }
    OnLocalize();
    popupScreenshot->SetActive(true);
}

void GameDressUp::CloseScreenshotStatusPopup() {
    if (popupScreenshot) {
        popupScreenshot->SetActive(false);
    }
    RequestInterstitial();
}

void GameDressUp::OnLocalize() {
    if (auto* localize = GetComponent<Localize>()) {
        localize->OnLocalize(true);
        Log::Info("Local");
    }
}

void GameDressUp::MuteButton() {
    Log::Info(mute ? "True" : "False");
    if (auto* source = GetComponent<AudioSource>()) {
        source->SetVolume(mute ? 0.0f : 1.0f);
    }
    mute = !mute;
}

void GameDressUp::ClearPref() {
    if (_preferences != nullptr) {
        _preferences->DeleteAll();
    }
}

// Beyond the wardrobe rules: the surprise outfit and the answer to every put-on

void GameDressUp::PutOn(EquippableItem& item) {
    DressUpFeedback::SettleDoll(*doll);
    doll->EquipItem(&item);
    if (DressUpFeedback* feedback = Feedback()) {
        feedback->PutOn(*doll, {doll->GetDisplayedCopy(&item)}, false);
    }
}

void GameDressUp::TakeOff(EquippableItem& item) {
    if (DressUpFeedback* feedback = Feedback()) {
        if (const EquippableItem* copy = doll->GetDisplayedCopy(&item)) {
            feedback->TakeOff(*doll, *copy);
        }
    }
    doll->UnequipItem(&item);
}

bool GameDressUp::IsItemOpen(const EquippableItem& item) const {
    for (int g = 0; g < static_cast<int>(itemGroups.size()); ++g) {
        const EquippableItemGroup* group = itemGroups[static_cast<std::size_t>(g)].Get();
        for (int i = 0; group != nullptr && i < static_cast<int>(group->items.size()); ++i) {
            if (group->items[static_cast<std::size_t>(i)] == &item) {
                return IsItemPositionOpen(i, g);
            }
        }
    }
    return !item.locking;  // no button, so no lock key: only its own flag says
}

void GameDressUp::OnBtnSurprisePressed() {
    auto* outfit = GetComponent<SurpriseOutfit>();
    if (!doll || outfit == nullptr) {
        return;
    }
    std::vector<EquippableItem*> picks =
        outfit->Pick([this](const EquippableItem& item) { return IsItemOpen(item); }, _random);
    if (picks.empty()) {
        return;
    }
    DressUpFeedback::SettleDoll(*doll);
    // A new look starts from the doll's own clothes: what the outfit does not replace comes off,
    // except what may never leave its slot empty (the background).
    for (const Ref<EquippableItemGroup>& group : itemGroups) {
        for (const Ref<EquippableItem>& item : group ? group->items : std::vector<Ref<EquippableItem>>{}) {
            if (item && doll->HasItemEquipped(item.Get()) && CanBeUnequippedWithoutReplacement(*item) &&
                std::find(picks.begin(), picks.end(), item.Get()) == picks.end()) {
                doll->UnequipItem(item.Get());
            }
        }
    }
    std::vector<EquippableItem*> shown;
    for (EquippableItem* item : picks) {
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
}
