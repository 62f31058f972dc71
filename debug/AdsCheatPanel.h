#pragma once
#include <map>
#include <string>
#include <vector>

#include "ads/core/AdsType.h"
#include "ads/core/IAdsDebugInfo.h"
#include "debug/BaseCheatPanel.h"
#include "platform/engine/core/Color.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Text.h"

class AdsBtn;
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
    static constexpr float BUTTON_WIDTH_STEP = 160.0f;
    static constexpr int COLUMNS = 3;

    void Construct(IAdsDebugInfo& adsDebugInfo) { _adsDebugInfo = &adsDebugInfo; }

    void UpdateColors();
    void OnAdsButtonClick(AdsType adsType, const std::string& implId);
    const std::vector<AdsBtn*>& Buttons(AdsType adsType);
    static Color StateColor(int state);

protected:
    void Start() override;
    void Reflect(FieldVisitor& fields);

private:
    IAdsImplementation* Find(const std::string& implId) const;
    Routine CorUpdateColors();

    Ref<AdsBtn> _adsBtn;
    Ref<Text> _separator;
    Ref<Text> _implInfo;
    std::map<AdsType, std::vector<AdsBtn*>> _buttons;  // the panel's own children, destroyed with it
    IAdsDebugInfo* _adsDebugInfo = nullptr;            // the ads service, process-wide
};
