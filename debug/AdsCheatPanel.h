#pragma once
#include <map>
#include <string>
#include <vector>

#include "ads/core/AdsType.h"
#include "ads/core/IAdsDebugInfo.h"
#include "debug/BaseCheatPanel.h"
#include "platform/engine/core/Color.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/serialize/SceneFileLoader.h"
#include "platform/engine/ui/Text.h"

class AdsBtn;
class EditorAdsWindow;
class IAdsImplementation;

// Every ad source of the store, with one button per kind and source, coloured by its live state;
// a click shows or hides that ad on the source directly, past the ads service's rules.
class AdsCheatPanel final : public BaseCheatPanel {
    COMPONENT(AdsCheatPanel, BaseCheatPanel)

public:
    static constexpr float COLOR_UPDATE_PERIOD = 0.1f;
    static constexpr int READY = 0;
    static constexpr int SHOWING = 1;
    static constexpr int NOT_READY = 2;
    // The list's layout, in canvas units: a header per kind, then its buttons in rows.
    static constexpr float HEADER_HEIGHT = 32.0f;
    static constexpr float BUTTON_STEP = 62.0f;
    static constexpr float BUTTON_WIDTH_STEP = 120.0f;
    static constexpr int COLUMNS = 4;
    static constexpr const char* PLACEHOLDER_TEMPLATE = "Prefabs/EditorAdsWindow";

    void Construct(IAdsDebugInfo& adsDebugInfo, SceneFileLoader& templates);

    void UpdateColors();
    void OnAdsButtonClick(AdsType adsType, const std::string& implId);
    const std::vector<AdsBtn*>& Buttons(AdsType adsType);
    static Color StateColor(int state);
    // Opens the placeholder ad window imitating `adsType`; its end is logged and it is destroyed.
    EditorAdsWindow* ShowPlaceholder(AdsType adsType);
    // Whether the panel has stepped aside for a full-screen ad of a source.
    bool IsSteppedAside() const { return _steppedAside; }

protected:
    void Start() override;
    void Reflect(FieldVisitor& fields);

private:
    IAdsImplementation* Find(const std::string& implId) const;
    bool IsAnyFullScreenShowing() const;
    void StepAside(bool aside);
    Routine CorUpdateColors();

    Ref<AdsBtn> _adsBtn;
    Ref<Text> _separator;
    Ref<Text> _implInfo;
    std::map<AdsType, std::vector<AdsBtn*>> _buttons;  // the panel's own children, destroyed with it
    IAdsDebugInfo* _adsDebugInfo = nullptr;            // the ads service, process-wide
    SceneFileLoader* _templates = nullptr;             // process-wide
    bool _steppedAside = false;
};
