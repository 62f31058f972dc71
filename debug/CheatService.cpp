/*
 * Runs the debug console: whether it is on, which tool buttons it has and which panel is open. On
 * awake it settles the enabled state from the build kind and the saved flag, then builds one
 * button per panel id found in the tool lists. A click on such a button comes back to
 * CheatToolClick, which replaces the open panel and hides the tool bar. Enable and Disable keep
 * the canvas, the member flag and the saved preference in step.
 */
#include "debug/CheatService.h"

#include <algorithm>

#include "debug/BaseCheatPanel.h"
#include "debug/BtnCheatTool.h"
#include "debug/CheatToolList.h"
#include "debug/TrustedDevicesData.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/serialize/SceneFileLoader.h"
#include "platform/engine/services/DeviceInfo.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/ui/RectTransform.h"

void CheatService::Construct(PreferenceStore& preferences, SceneFileLoader& templates, const Resources& resources,
                             const DeviceInfo& deviceInfo) {
    _preferences = &preferences;
    _templates = &templates;
    _resources = &resources;
    _deviceInfo = &deviceInfo;
}

void CheatService::Reflect(FieldVisitor& fields) {
    fields.Field("_toolBar", _toolBar, FieldFlags::Private);
    fields.Field("_canvas", _canvas, FieldFlags::Private);
    fields.Field("_btnCheatToolReference", _btnCheatToolReference, FieldFlags::Private);
    fields.Field("_cheatPanelsParent", _cheatPanelsParent, FieldFlags::Private);
    fields.Operation("OpenToolBar", &CheatService::OpenToolBar);
    fields.Operation("CloseToolBar", &CheatService::CloseToolBar);
    fields.Operation("Toggle", &CheatService::Toggle);
}

// Looks for an exact match of the device's identifier in the tester list. It is static and takes
// its services as arguments, so the hidden tap button can ask the same question without a console.
bool CheatService::IsTrustedDevice(const DeviceInfo* deviceInfo, const Resources* resources) {
    if (deviceInfo == nullptr || !deviceInfo->UniqueIdentifier()) {
        Log::Info("Velto(BootStrapper): Device not recognized");
        return false;
    }
    std::vector<std::string> ids = TrustedDevicesData::DevicesIds(resources);
    return std::find(ids.begin(), ids.end(), *deviceInfo->UniqueIdentifier()) != ids.end();
}

void CheatService::OnAwake() {
    // The saved flag is cleared before it is read below, so on an untrusted device a leftover 1
    // cannot switch a release build's console on.
    if (_preferences != nullptr && !IsTrustedDevice(_deviceInfo, _resources)) {
        _preferences->SetInt(CHEAT_SERVICE_PREFS_KEY, 0);
    }
    // Only a stored 1 counts as enabled; a missing key reads as 0.
    bool remembered = _preferences != nullptr && _preferences->GetInt(CHEAT_SERVICE_PREFS_KEY, 0) == 1;
    if (_developerBuild || remembered) {
        Enable();
    } else {
        Disable();
    }
    CreateToolButtons();
}

void CheatService::Enable() {
    _isEnabled = true;
    if (SceneObject* canvas = _canvas.Get()) {
        canvas->SetActive(true);
    }
    if (_preferences != nullptr) {
        _preferences->SetInt(CHEAT_SERVICE_PREFS_KEY, 1);
    }
}

void CheatService::Disable() {
    _isEnabled = false;
    if (SceneObject* canvas = _canvas.Get()) {
        canvas->SetActive(false);
    }
    if (_preferences != nullptr) {
        _preferences->SetInt(CHEAT_SERVICE_PREFS_KEY, 0);
    }
}

void CheatService::Toggle() {
    if (_isEnabled) {
        Disable();
    } else {
        Enable();
    }
}

void CheatService::OpenToolBar() {
    if (SceneObject* toolBar = _toolBar.Get()) {
        toolBar->SetActive(true);
    }
}

void CheatService::CloseToolBar() {
    if (SceneObject* toolBar = _toolBar.Get()) {
        toolBar->SetActive(false);
    }
}

// Clones the reference button once per panel id, then hides the reference. Without a reference no
// buttons are made, but the tool bar is still closed.
void CheatService::CreateToolButtons() {
    BtnCheatTool* reference = _btnCheatToolReference.Get();
    std::vector<CheatToolList> lists;
    if (_resources != nullptr) {
        lists = CheatToolList::LoadAll(*_resources, CHEAT_PANELS_DIR);
    }
    // A stable sort leaves lists with equal order in the sequence the folder listing gave them.
    std::stable_sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.Order() < b.Order(); });
    if (reference != nullptr) {
        SceneObject& original = reference->GetSceneObject();
        // Counts across all lists, so the second list's buttons continue below the first's instead
        // of covering them.
        int index = 0;
        for (const CheatToolList& list : lists) {
            for (const std::string& id : list.GetIds()) {
                // The copy goes under the reference's own parent, so its anchored position means
                // the same there.
                SceneObject& copy = GetWorld().Instantiate(original, original.GetTransform().Parent() != nullptr
                                                                         ? &original.GetTransform().Parent()->GetSceneObject()
                                                                         : nullptr);
                copy.SetName(id);  // so a script or a tester can name the button
                copy.GetComponent<BtnCheatTool>()->Init(id, [this](const std::string& panel) { CheatToolClick(panel); });
                if (auto* rect = copy.GetComponent<RectTransform>()) {
                    // Each button sits one step lower than the one before: index 0 stays at the
                    // reference's position, index 2 lands 2 * 76 = 152 units below it.
                    rect->SetAnchoredPosition(rect->AnchoredPosition() - Vector2{0.0f, TOOL_STEP * static_cast<float>(index)});
                }
                ++index;
            }
        }
        original.SetActive(false);
    }
    CloseToolBar();
}

// The old panel is destroyed before the new one is made, so clicking the id of the open panel
// gives a fresh instance. An id without a template just leaves no panel open.
void CheatService::CheatToolClick(const std::string& cheatToolId) {
    if (BaseCheatPanel* opened = _openedCheatPanel.Get()) {
        GetWorld().Destroy(opened->GetSceneObject());
        _openedCheatPanel = nullptr;
    }
    SceneObject* panelTemplate = nullptr;
    std::string reason;
    // The id becomes part of a resource path, such as "CheatPanels/GeneralCheatPanel", so it is
    // checked first. Ids from the lists were checked on parsing, but this method is public and can
    // be called with others.
    if (_templates != nullptr && Resources::IsSafeRelativePath(cheatToolId, &reason)) {
        panelTemplate = _templates->LoadTemplate(std::string(CHEAT_PANELS_DIR) + "/" + cheatToolId);
    }
    if (panelTemplate != nullptr) {
        SceneObject& panel = GetWorld().Instantiate(*panelTemplate, _cheatPanelsParent.Get());
        _openedCheatPanel = panel.GetComponent<BaseCheatPanel>();
        if (BaseCheatPanel* opened = _openedCheatPanel.Get()) {
            opened->Open();
        }
    }
    CloseToolBar();
}
