#pragma once
#include "platform/engine/serialize/ComponentTypeRegistry.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/CloseOnBack.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LandscapeLayout.h"
#include "platform/engine/ui/LandscapeRect.h"
#include "platform/engine/ui/MinimumTargetSize.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/SafeAreaInset.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/ToggleActiveOnClick.h"

namespace ui_test {

// Every component type of the engine's interface folder, for tests that load a window prefab
// without the game's whole component catalogue. A new interface component belongs here too.
inline void RegisterUiComponentTypes(ComponentTypeRegistry& types) {
    types.Register<Button>();
    types.Register<Canvas>();
    types.Register<CanvasScaler>();
    types.Register<CloseOnBack>();
    types.Register<EventSystem>();
    types.Register<GraphicRaycaster>();
    types.Register<Image>();
    types.Register<LandscapeLayout>();
    types.Register<LandscapeRect>();
    types.Register<MinimumTargetSize>();
    types.Register<RectMask2D>();
    types.Register<RectTransform>();
    types.Register<SafeAreaInset>();
    types.Register<ScrollRect>();
    types.Register<Text>();
    types.Register<ToggleActiveOnClick>();
}

}  // namespace ui_test
