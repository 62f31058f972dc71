#pragma once
#include <string>
#include "platform/engine/serialize/SceneFileLoader.h"
#include "platform/engine/services/DeviceInfo.h"
#include "platform/engine/services/PreferenceStore.h"
#include "platform/engine/services/Resources.h"

#include "debug/BaseCheatPanel.h"
#include "debug/BtnCheatTool.h"
#include "platform/engine/core/BuildFlavour.h"
#include "platform/engine/core/Ref.h"
#include "util/CheckedBehaviour.h"

class SceneObject;

// The hidden debug console: a canvas with a tool bar of panels. Always on in developer builds;
// in release builds a trusted device's six taps or the swipe code turn it on and off.
class CheatService final : public CheckedBehaviour {
    COMPONENT(CheatService, CheckedBehaviour)

public:
    // A setting: the preference key of the enabled flag.
    static constexpr const char* CHEAT_SERVICE_PREFS_KEY = "k7Qz2Lm9Xw4Rt8Vb1";
    static constexpr const char* CHEAT_PANELS_DIR = "CheatPanels";
    static constexpr float TOOL_STEP = 76.0f;  // between the tool bar's buttons, in canvas units

    void Construct(PreferenceStore& preferences, SceneFileLoader& templates, const Resources& resources,
                   const DeviceInfo& deviceInfo);

    bool IsEnabled() const { return _isEnabled; }
    void Enable();
    void Disable();
    void Toggle();
    void OpenToolBar();
    void CloseToolBar();
    void CheatToolClick(const std::string& cheatToolId);

    // Whether this device is one of the testers'; false, logged, when that cannot be known.
    static bool IsTrustedDevice(const DeviceInfo* deviceInfo, const Resources* resources);
    // Tests play release builds with this.
    void SetDeveloperBuild(bool developer) { _developerBuild = developer; }
    BaseCheatPanel* OpenedPanel() const { return _openedCheatPanel.Get(); }

protected:
    void OnAwake() override;
    void Reflect(FieldVisitor& fields);

private:
    void CreateToolButtons();

    Ref<SceneObject> _toolBar;
    Ref<SceneObject> _canvas;
    Ref<BtnCheatTool> _btnCheatToolReference;
    Ref<SceneObject> _cheatPanelsParent;
    bool _isEnabled = false;
    Ref<BaseCheatPanel> _openedCheatPanel;
    bool _developerBuild = DEVELOPER_BUILD;
    // Process-wide services bound in the container, which outlives the console.
    PreferenceStore* _preferences = nullptr;
    SceneFileLoader* _templates = nullptr;
    const Resources* _resources = nullptr;
    const DeviceInfo* _deviceInfo = nullptr;
};
