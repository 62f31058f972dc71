#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/IFrameListener.h"
#include "platform/engine/core/IScenePreparer.h"
#include "platform/engine/core/Rect.h"
#include "platform/engine/render/DamageRegion.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/RgbaImage.h"

class Camera;
class PictureDecoder;
class TextureLoader;
class IScreenDrawable;
class SpriteRenderer;
class IRenderBackend;
class ScreenCapture;
class ScreenDrawables;
class Screen;
class Texture;
class World;

// Draws each frame: the world's sprites through the main camera, by sorting order and then by
// depth (farther first), then every screen drawable in its order; serves screenshot requests,
// of the whole frame and of the world alone.
class RenderSystem final : public IFrameListener, public IScenePreparer {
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
    // Pictures a frame shows for the first time are decoded on `decoder`'s threads while the frame
    // before stays on screen (for at most MAX_HOLD_SECONDS), in real-time runs on a backend that
    // shows frames at once; without one, or on a manual clock, they are decoded as they are drawn.
    void SetPictureDecoder(PictureDecoder* decoder) { _decoder = decoder; }
    static constexpr double MAX_HOLD_SECONDS = 0.5;
    // Every frame's list marks the pictures it shows; every TRIM_INTERVAL_FRAMES frames, pictures
    // of `textures` not shown for PICTURE_GRACE_FRAMES let their pixels go while the pictures hold
    // more than `budgetBytes` (longer than a held frame, so what stays on screen keeps its pixels).
    void SetPictureCache(TextureLoader* textures, std::size_t budgetBytes);
    static constexpr std::uint64_t PICTURE_GRACE_FRAMES = 60;
    static constexpr std::uint64_t TRIM_INTERVAL_FRAMES = 15;
    // A scene built in the background waits (for at most MAX_HOLD_SECONDS) for the pictures its
    // active, enabled components hold to be decoded on the decoder's threads, under the same
    // conditions as a held frame, so the frame that first shows it need not wait for them.
    bool PrepareScene(const std::vector<std::unique_ptr<SceneObject>>& roots) override;
    void EndScenePreparation() override;
    // Frames drawn and shown, and frames skipped because nothing on screen changed.
    long long DrawnFrames() const { return _drawnFrames; }
    long long SkippedFrames() const { return _skippedFrames; }
    long long HeldFrames() const { return _heldFrames; }
    // In a window on the real-time clock, commands that moved less than this (screen pixels) alone
    // make no new frame: a slow pulse then redraws when it has moved visibly, not every frame by a
    // fraction of a pixel. Once something else changes they are redrawn too, so what is shown never
    // lags what is drawn by more than this.
    static constexpr float MOTION_THRESHOLD_PIXELS = 0.5f;
    // Where the last two lists differ, in screen pixels; empty when they are the same, or when
    // every difference is a move of at most `tolerance` pixels. Lists of different lengths differ
    // between their common start and common end.
    static DamageRegion Damage(const DrawList& before, const DrawList& after, float tolerance = 0.0f);
    const DrawList& LastDrawList() const { return _list; }
    IRenderBackend& Backend() { return _backend; }

private:
    void AppendSprites(const Camera& camera, DrawList& list) const;
    void ServeWorldCaptures();
    // False while pictures of the list are still decoding (and asks for them).
    bool PicturesReady(const DrawList& list);
    void MarkShownPictures(const DrawList& list);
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
    long long _heldFrames = 0;
    PictureDecoder* _decoder = nullptr;
    TextureLoader* _pictureCache = nullptr;
    std::size_t _pictureBudget = 0;
    std::uint64_t _builtLists = 0;
    std::optional<std::chrono::steady_clock::time_point> _holdingSince;
    std::optional<std::chrono::steady_clock::time_point> _preparingSince;
    std::vector<std::shared_ptr<const Texture>> _scenePictures;  // of the scene being prepared
    mutable std::vector<IScreenDrawable*> _sortedDrawables;
    mutable std::vector<Visible> _visible;  // reused by every frame's sort
    std::vector<WorldCaptureCallback> _worldCaptures;
};
