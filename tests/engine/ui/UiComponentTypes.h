#pragma once
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace ui_test {

// The interface types a window prefab is made of, for tests that load one without the game's
// whole component catalogue.
inline void RegisterUiComponentTypes(ComponentTypeRegistry& types) {
    types.Register<Button>();
    types.Register<Canvas>();
    types.Register<CanvasScaler>();
    types.Register<GraphicRaycaster>();
    types.Register<Image>();
    types.Register<RectTransform>();
    types.Register<Text>();
}

}  // namespace ui_test
