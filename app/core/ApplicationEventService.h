#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

// Tells subscribers when the application gains (true) or loses (false) focus.
class ApplicationEventService final : public Component {
    COMPONENT(ApplicationEventService, Component)

public:
    static Event<bool>& OnAppFocus() {
        static Event<bool> event;
        return event;
    }

protected:
    void OnApplicationFocus(bool hasFocus) override { OnAppFocus().Invoke(hasFocus); }
};
