#include "platform/engine/render/RenderSystem.h"

#include <algorithm>
#include <vector>

#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/IRenderBackend.h"
#include "platform/engine/render/NullRenderBackend.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/render/ScreenDrawables.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace {

struct Visible {
    const SpriteRenderer* renderer;
    float depth;
};


}  // namespace

void RenderSystem::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Render) {
        RenderFrame();
    }
}

void RenderSystem::RenderFrame() {
    BuildDrawList(_list);
    const Camera* camera = Camera::Main(_world);
    _backend.Draw(_list, camera != nullptr ? camera->BackgroundColor() : NO_CAMERA_BACKGROUND);
    if (_capture.HasPending()) {
        _capture.ServePending(_backend);
    }
    if (!_worldCaptures.empty()) {
        ServeWorldCaptures();
    }
    _backend.Present();
}

void RenderSystem::RequestWorldCapture(WorldCaptureCallback callback) {
    if (callback) {
        _worldCaptures.push_back(std::move(callback));
    }
}

void RenderSystem::ServeWorldCaptures() {
    // A callback may ask for the next frame's picture; that request waits for the next frame.
    std::vector<WorldCaptureCallback> callbacks;
    callbacks.swap(_worldCaptures);
    std::optional<RgbaImage> picture = DrawWorldOffscreen();
    for (std::size_t i = 0; i < callbacks.size(); ++i) {
        callbacks[i](i + 1 < callbacks.size() ? picture : std::move(picture));
    }
}

// A separate software surface, so the window's own frame is untouched; it is made per capture and
// dropped after, so the world's textures are not kept uploaded twice between captures.
std::optional<RgbaImage> RenderSystem::DrawWorldOffscreen() const {
    NullRenderBackend offscreen(_screen.Width(), _screen.Height());
    if (!offscreen.IsReady()) {
        return std::nullopt;
    }
    DrawList world;
    BuildWorldDrawList(world);
    const Camera* camera = Camera::Main(_world);
    offscreen.Draw(world, camera != nullptr ? camera->BackgroundColor() : NO_CAMERA_BACKGROUND);
    return offscreen.ReadPixels();
}

void RenderSystem::BuildWorldDrawList(DrawList& list) const {
    list.Clear();
    if (const Camera* camera = Camera::Main(_world)) {
        AppendSprites(*camera, list);
    }
}

void RenderSystem::BuildDrawList(DrawList& list) const {
    BuildWorldDrawList(list);
    for (IScreenDrawable* drawable : _drawables.InDrawOrder()) {
        drawable->AppendDrawCommands(list);
    }
}

void RenderSystem::AppendSprites(const Camera& camera, DrawList& list) const {
    std::vector<Visible> visible;
    for (const SpriteRenderer* renderer : _world.FindObjectsOfType<SpriteRenderer>()) {
        const auto& sprite = renderer->GetSprite();
        if (renderer->IsActiveAndEnabled() && sprite != nullptr && sprite->GetTexture() != nullptr) {
            visible.push_back({renderer, renderer->GetTransform().Position().z});
        }
    }
    // Larger z is farther from the camera, so it is drawn first; equal keys keep scene order.
    std::stable_sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) {
        if (a.renderer->SortingOrder() != b.renderer->SortingOrder()) {
            return a.renderer->SortingOrder() < b.renderer->SortingOrder();
        }
        return a.depth > b.depth;
    });
    Vector2 screenSize(static_cast<float>(_screen.Width()), static_cast<float>(_screen.Height()));
    for (const Visible& entry : visible) {
        const SpriteRenderer& renderer = *entry.renderer;
        const Sprite& sprite = *renderer.GetSprite();
        Rect uv = sprite.UvRect();
        Color color = renderer.GetColor();
        std::array<Vector3, 4> corners = renderer.WorldCorners();
        std::array<Vector2, 4> uvs = {Vector2(uv.x, uv.YMax()), Vector2(uv.XMax(), uv.YMax()), Vector2(uv.XMax(), uv.y),
                                      Vector2(uv.x, uv.y)};
        DrawCommand command;
        command.texture = sprite.GetTexture();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            Vector3 onScreen = camera.WorldToScreenPoint(corners[i], screenSize);
            command.vertices.push_back({{onScreen.x, onScreen.y}, uvs[i], color});
        }
        command.indices = {0, 1, 2, 0, 2, 3};
        list.Add(std::move(command));
    }
}
