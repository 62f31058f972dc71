/*
 * Ties one tool button to one panel id: Init stores the id and the callback, and OnClick passes
 * the first to the second.
 */
#pragma once
#include <functional>
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "util/CheckedBehaviour.h"

// A button of the console's tool bar that opens one panel.
class BtnCheatTool final : public CheckedBehaviour {
    COMPONENT(BtnCheatTool, CheckedBehaviour)

public:
    void Init(std::string cheatPanelId, std::function<void(const std::string&)> clickCallback);
    const std::string& CheatPanelId() const { return _cheatPanelId; }
    void OnClick();

protected:
    void OnAwake() override;
    void Reflect(FieldVisitor& fields);

private:
    Ref<Text> _text;
    std::string _cheatPanelId;
    std::function<void(const std::string&)> _clickCallback;
    // Negative means not subscribed yet; OnAwake checks this so that a click is not reported
    // twice.
    int _clickSubscription = -1;
};
