#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/IFrameListener.h"
#include "platform/engine/core/Rect.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/RgbaImage.h"

class Camera;
class IScreenDrawable;
class SpriteRenderer;
class IRenderBackend;
class ScreenCapture;
class ScreenDrawables;
class Screen;
class World;

// Draws each frame: the world's sprites through the main camera, by sorting order and then by
// depth (farther first), then every screen drawable in its order; serves screenshot requests,
// of the whole frame and of the world alone.
class RenderSystem final : public IFrameListener {
public:
    // Shown where no camera draws.
    static constexpr Color NO_CAMERA_BACKGROUND{0.0f, 0.0f, 0.0f, 1.0f};
    // Gets the picture, or nothing when it could not be drawn.
    using WorldCaptureCallback = std::function<void(std::optional<RgbaImage>)>;

    RenderSystem(World& world, Screen& screen, ScreenDrawables& drawables, IRenderBackend& backend, ScreenCapture& capture)
        : _world(world), _screen(screen), _drawables(drawables), _backend(backend), _capture(capture) {}

    void OnFramePhase(FramePhase phase) override;
    // One frame's list, without drawing it.
    void BuildDrawList(DrawList& list) const;
    // The world through the main camera without any screen drawable (interface, ad overlays).
    void BuildWorldDrawList(DrawList& list) const;
    // After this frame's render, the world alone is drawn offscreen at the screen's size, headless
    // and windowed alike, and handed to `callback` on the main thread.
    void RequestWorldCapture(WorldCaptureCallback callback);
    bool HasPendingWorldCaptures() const { return !_worldCaptures.empty(); }
    // Builds the frame; when it differs from the one shown (or a screenshot wants it), draws the
    // part that changed, serves screenshots and shows it. An unchanged frame is neither drawn nor
    // shown again.
    void RenderFrame();
    // Frames drawn and shown, and frames skipped because nothing on screen changed.
    long long DrawnFrames() const { return _drawnFrames; }
    long long SkippedFrames() const { return _skippedFrames; }
    // Where the last two lists differ, in screen pixels; nothing when they are the same. Lists of
    // different lengths differ between their common start and common end.
    static std::optional<Rect> Damage(const DrawList& before, const DrawList& after);
    const DrawList& LastDrawList() const { return _list; }
    IRenderBackend& Backend() { return _backend; }

private:
    void AppendSprites(const Camera& camera, DrawList& list) const;
    void ServeWorldCaptures();
    std::optional<RgbaImage> DrawWorldOffscreen() const;

    World& _world;
    Screen& _screen;
    ScreenDrawables& _drawables;
    IRenderBackend& _backend;
    ScreenCapture& _capture;
    struct Visible {
        const SpriteRenderer* renderer;
        float depth;
        std::size_t order;  // in the scene
    };

    DrawList _list;  // the frame shown
    DrawList _next;
    Color _shownBackground;
    int _shownWidth = 0;
    int _shownHeight = 0;
    bool _hasShown = false;
    long long _drawnFrames = 0;
    long long _skippedFrames = 0;
    mutable std::vector<IScreenDrawable*> _sortedDrawables;
    mutable std::vector<Visible> _visible;  // reused by every frame's sort
    std::vector<WorldCaptureCallback> _worldCaptures;
};
