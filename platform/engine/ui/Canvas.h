#pragma once
#include <functional>
#include <optional>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Rect.h"
#include "platform/engine/render/IScreenDrawable.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenDrawables.h"

class Graphic;
class RectTransform;
class SceneObject;

// A screen-space overlay: its rectangle is the whole screen in canvas units (pixels divided by
// the scale factor); it draws its active graphics in hierarchy order, above the world.
class Canvas final : public Component, public IScreenDrawable {
    COMPONENT(Canvas, Component)

public:
    using GraphicVisitor = std::function<void(Graphic&, const std::optional<Rect>&)>;

    void Construct(Screen& screen, ScreenDrawables& drawables);

    int SortingOrder() const override { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // From a canvas scaler on this object when there is one, else the canvas's own value.
    float ScaleFactor() const;
    void SetScaleFactor(float factor) { _scaleFactor = factor; }
    const Screen& GetScreen() const { return _screen != nullptr ? *_screen : _defaultScreen; }

    RectTransform& GetRectTransform();
    // Lays the root rectangle out over the screen; every query on the tree sees it current.
    void UpdateRootRect();
    // Active, enabled graphics in drawing order with the clip rectangle in force for each.
    void VisitGraphics(const GraphicVisitor& visitor);
    // The same, leaving out every part clipped away at `screenPoint` (a mask's rectangle that does not
    // hold it hides all below it): what a hit test there can find.
    void VisitGraphicsAt(Vector2 screenPoint, const GraphicVisitor& visitor);
    void AppendDrawCommands(DrawList& list) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& fields);

private:
    void VisitObject(SceneObject& object, std::optional<Rect> clip, const GraphicVisitor& visitor, bool isRoot,
                     const Vector2* onlyAt);

    Screen* _screen = nullptr;              // owned by the platform layer, which outlives scenes
    ScreenDrawables* _drawables = nullptr;  // likewise
    Screen _defaultScreen;                  // stands in when nothing was injected
    int _sortingOrder = 0;
    float _scaleFactor = 1.0f;
};
