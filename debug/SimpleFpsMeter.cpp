#include "debug/SimpleFpsMeter.h"

#include <limits>

#include "platform/engine/core/World.h"
#include "platform/engine/render/Screen.h"

void SimpleFpsMeter::Reflect(FieldVisitor& fields) { fields.Field("_label", _label, FieldFlags::Private); }

int SimpleFpsMeter::FpsOf(double frameSeconds, int previous) {
    if (!(frameSeconds > 0.0)) {
        return previous;
    }
    double fps = 1.0 / frameSeconds;
    return fps >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                       : static_cast<int>(fps);
}

void SimpleFpsMeter::Update() {
    _fps = FpsOf(GetWorld().GetTime().UnscaledDeltaTime(), _fps);
    Text* label = _label.Get();
    if (label == nullptr) {
        return;
    }
    label->SetText(std::to_string(_fps));
    if (_screen != nullptr) {
        label->SetFontSize(std::max(1, _screen->Width() / 18));
    }
}
