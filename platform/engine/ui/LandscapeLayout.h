#pragma once
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/render/Screen.h"

// Gives a canvas a landscape layout of its own: while the window is wider than tall, the canvas
// scaler works from `landscapeReference` and every LandscapeRect below it takes its landscape
// placement; otherwise the scene's portrait layout holds. Re-chosen whenever the window's shape
// crosses over, from the first frame on.
class LandscapeLayout final : public Component {
    COMPONENT(LandscapeLayout, Component)

public:
    static bool IsLandscape(const Screen& screen) { return screen.Width() > screen.Height(); }

    bool Landscape() const { return _landscape; }

protected:
    void Awake() override;
    // A canvas shown again (a dialog) may come up in a window that changed shape meanwhile.
    void OnEnable() override { Choose(); }
    void Update() override { Choose(); }
    void Reflect(FieldVisitor& fields);

private:
    void Choose();
    void Apply(bool landscape);

    Vector2 _landscapeReference{1600.0f, 900.0f};
    Vector2 _portraitReference;
    bool _landscape = false;
    bool _chosen = false;
};
