/*
 * Turns the world and the screen drawables into a draw list per frame and draws only what differs
 * from the list on screen. RenderFrame builds into _next, compares it with _list, and then skips
 * the frame, holds it while pictures decode, or draws it and swaps the two lists. Because the swap
 * happens only after drawing, _list stays the frame shown, and changes from skipped or held frames
 * turn up in the next comparison. Captures are served between drawing and presenting. Scene
 * preparation uses the same decoder to get a coming scene's pictures ready beforehand.
 */
#include "platform/engine/render/RenderSystem.h"

#include <algorithm>
#include <span>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/FieldVisitor.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/IRenderBackend.h"
#include "platform/engine/render/NullRenderBackend.h"
#include "platform/engine/render/PictureDecoder.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/render/ScreenDrawables.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/TextureLoader.h"

void RenderSystem::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Render) {
        RenderFrame();
    }
}

namespace {

void AddBounds(DamageRegion& damage, const DrawCommand& command) { damage.Add(DrawList::Bounds(command)); }

// The pictures of every sprite a component holds, in nested structures and lists too.
class PictureCollector final : public FieldVisitor {
public:
    explicit PictureCollector(std::vector<std::shared_ptr<const Texture>>& pictures) : _pictures(pictures) {}

    void Visit(const FieldInfo& info, const FieldValue& value) override {
        (void)info;
        Take(value);
    }

private:
    // Calls itself for list elements and goes back through Visit for the fields of a structure, so
    // a sprite is found at whatever depth it is nested. A picture used by several sprites is added
    // several times.
    void Take(const FieldValue& value) {
        switch (value.Kind()) {
            case FieldKind::Asset:
                // The static cast below checks nothing, so the asset type has to be compared
                // first.
                if (value.AssetType() == std::type_index(typeid(Sprite)) && value.HasAsset()) {
                    auto sprite = std::static_pointer_cast<const Sprite>(value.GetAsset());
                    if (sprite->GetTexture() != nullptr && !sprite->GetTexture()->IsDecoded()) {
                        _pictures.push_back(sprite->GetTexture());
                    }
                }
                return;
            case FieldKind::Struct: value.VisitStruct(*this); return;
            case FieldKind::Array:
                for (std::size_t i = 0; i < value.ArraySize(); ++i) {
                    Take(value.Element(i));
                }
                return;
            default: return;
        }
    }

    std::vector<std::shared_ptr<const Texture>>& _pictures;
};

// Components on objects active down from their root (what will be active once the scene is in).
void CollectScenePictures(const std::vector<std::unique_ptr<SceneObject>>& roots,
                          std::vector<std::shared_ptr<const Texture>>& pictures) {
    PictureCollector collector(pictures);
    // An explicit stack instead of recursion, so a deep hierarchy does not use up the call stack.
    // An inactive object is not pushed, which leaves out everything below it too.
    std::vector<SceneObject*> pending;
    for (const auto& root : roots) {
        if (root->ActiveSelf()) {
            pending.push_back(root.get());
        }
    }
    while (!pending.empty()) {
        SceneObject* object = pending.back();
        pending.pop_back();
        for (const auto& component : object->Components()) {
            if (component->IsEnabled()) {
                component->VisitFields(collector);
            }
        }
        for (const auto& child : object->Children()) {
            if (child->ActiveSelf()) {
                pending.push_back(child.get());
            }
        }
    }
}

}  // namespace

// A change that covers no pixel (an empty command) counts as none.
DamageRegion RenderSystem::Damage(const DrawList& before, const DrawList& after, float tolerance) {
    std::span<const DrawCommand> old = before.Commands();
    std::span<const DrawCommand> now = after.Commands();
    DamageRegion damage;
    DamageRegion slight;  // moved within the tolerance
    if (old.size() == now.size()) {
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (DrawList::SameCommand(old[i], now[i])) {
                continue;
            }
            // Small moves are kept apart because whether they count depends on what the rest of
            // the list did.
            DamageRegion& into = tolerance > 0.0f && DrawList::NearlySameCommand(old[i], now[i], tolerance) ? slight : damage;
            // Both places are damaged: the old one must be uncovered and the new one painted.
            AddBounds(into, old[i]);
            AddBounds(into, now[i]);
        }
    } else {
        // With old A B C and new A X B C, the common start is A and the common end is B C, so only
        // X is damaged. Comparing by index would have damaged everything after A.
        std::size_t first = 0;
        while (first < old.size() && first < now.size() && DrawList::SameCommand(old[first], now[first])) {
            ++first;
        }
        std::size_t last = 0;
        // Subtracting first keeps the end from claiming commands the start already matched. For
        // old A A and new A A A the start takes two and the end none, so the third A is still seen
        // as added.
        while (last < old.size() - first && last < now.size() - first &&
               DrawList::SameCommand(old[old.size() - 1 - last], now[now.size() - 1 - last])) {
            ++last;
        }
        for (std::size_t i = first; i < old.size() - last; ++i) {
            AddBounds(damage, old[i]);
        }
        for (std::size_t i = first; i < now.size() - last; ++i) {
            AddBounds(damage, now[i]);
        }
    }
    // Small moves alone leave the result empty, so the caller keeps the old list and they add up
    // against it: at 0.2 pixels a frame with a tolerance of 0.5, the third frame is 0.6 away and
    // is drawn.
    if (!damage.IsEmpty()) {
        damage.Add(slight);
    }
    return damage;
}

// A null cache turns trimming off.
void RenderSystem::SetPictureCache(TextureLoader* textures, std::size_t budgetBytes) {
    _pictureCache = textures;
    _pictureBudget = budgetBytes;
}

// The count of built lists serves as the clock for picture age. It advances for skipped and held
// frames too, so pictures that stay on screen unchanged do not grow old.
void RenderSystem::MarkShownPictures(const DrawList& list) {
    ++_builtLists;
    for (const DrawCommand& command : list.Commands()) {
        if (command.texture != nullptr) {
            command.texture->MarkShown(_builtLists);
        }
    }
    // The second test also keeps the unsigned subtraction below from wrapping. The first trim
    // comes at list 75, with 75 - 60 = 15 as the age limit passed on.
    if (_pictureCache != nullptr && _builtLists % TRIM_INTERVAL_FRAMES == 0 && _builtLists > PICTURE_GRACE_FRAMES) {
        _pictureCache->DropPixelsOver(_pictureBudget, _builtLists - PICTURE_GRACE_FRAMES);
    }
}

void RenderSystem::RenderFrame() {
    BuildDrawList(_next);
    MarkShownPictures(_next);
    const Camera* camera = Camera::Main(_world);
    Color background = camera != nullptr ? camera->BackgroundColor() : NO_CAMERA_BACKGROUND;
    bool invalidated = _backend.TakeInvalidated();
    // In these cases the last list says nothing reliable about the pixels on the output, so
    // comparing lists is not enough.
    bool whole = invalidated || !_hasShown || !(background == _shownBackground) || _backend.OutputWidth() != _shownWidth ||
                 _backend.OutputHeight() != _shownHeight;
    bool capturing = _capture.HasPending() || !_worldCaptures.empty();
    float tolerance = _world.IsRealTime() && !_backend.DrawsWhenRead() ? MOTION_THRESHOLD_PIXELS : 0.0f;
    DamageRegion damage = whole ? DamageRegion() : Damage(_list, _next, tolerance);
    if (!whole && damage.IsEmpty() && !capturing) {
        ++_skippedFrames;
        return;
    }
    // A capture wants this very frame, so it is not held back. PicturesReady stands last because
    // it also sends decode requests, which must not happen when the other conditions rule out
    // holding.
    if (_decoder != nullptr && !capturing && _world.IsRealTime() && !_backend.DrawsWhenRead() && !PicturesReady(_next)) {
        auto now = std::chrono::steady_clock::now();
        // Set only by the first held frame, so a run of held frames shares one deadline. Once it
        // has passed, the frame is drawn even if pictures are still missing.
        if (!_holdingSince) {
            _holdingSince = now;
        }
        if (now - *_holdingSince < std::chrono::duration<double>(MAX_HOLD_SECONDS)) {
            ++_heldFrames;
            return;  // the frame before stays; what was damaged meanwhile is in the next comparison
        }
    }
    _holdingSince.reset();
    if (whole || capturing) {
        // A window's pixels may not survive presenting, so a screenshot is taken of a whole frame.
        _backend.Draw(_next, background);
    } else {
        _backend.DrawDamaged(_next, background, damage);
    }
    // Swapping rather than copying makes the new list the shown one and leaves the old one to be
    // refilled next frame.
    std::swap(_list, _next);
    _shownBackground = background;
    _shownWidth = _backend.OutputWidth();
    _shownHeight = _backend.OutputHeight();
    _hasShown = true;
    ++_drawnFrames;
    // Must come before Present, since the backend's pixels are read back here.
    if (_capture.HasPending()) {
        _capture.ServePending(_backend);
    }
    if (!_worldCaptures.empty()) {
        ServeWorldCaptures();
    }
    _backend.Present();
}

// Meant to be called repeatedly until it returns true. The first call gathers the pictures and
// starts the clock; later calls drop the decoded ones and ask for the rest again. True can also
// mean that time ran out with pictures still undecoded.
bool RenderSystem::PrepareScene(const std::vector<std::unique_ptr<SceneObject>>& roots) {
    if (_decoder == nullptr || !_world.IsRealTime() || _backend.DrawsWhenRead()) {
        return true;
    }
    auto now = std::chrono::steady_clock::now();
    if (!_preparingSince) {
        _preparingSince = now;
        CollectScenePictures(roots, _scenePictures);
        for (const auto& picture : _scenePictures) {
            picture->MarkShown(_builtLists);  // about to be shown: the picture budget keeps them
        }
    }
    std::erase_if(_scenePictures, [](const auto& picture) { return picture->IsDecoded(); });
    for (const auto& picture : _scenePictures) {
        _decoder->Request(picture);
    }
    return _scenePictures.empty() || now - *_preparingSince >= std::chrono::duration<double>(MAX_HOLD_SECONDS);
}

// Needed before another scene is prepared: while _preparingSince is set, PrepareScene does not
// collect pictures, so it would go on waiting for the old scene's.
void RenderSystem::EndScenePreparation() {
    _scenePictures.clear();
    _preparingSince.reset();
}

// Goes through the whole list instead of stopping at the first missing picture, so that all of
// them are requested at once. The decoder must be set; RenderFrame checks that first.
bool RenderSystem::PicturesReady(const DrawList& list) {
    bool ready = true;
    for (const DrawCommand& command : list.Commands()) {
        if (command.texture != nullptr && !command.texture->IsDecoded()) {
            _decoder->Request(command.texture);
            ready = false;
        }
    }
    return ready;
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
    // The last callback gets the picture itself and the earlier ones copies, so a single request
    // copies no pixels. If drawing failed, they all get nothing.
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

// Clears the list, so anything added on top has to come after this call, as in BuildDrawList.
// Without a main camera the list stays empty.
void RenderSystem::BuildWorldDrawList(DrawList& list) const {
    list.Clear();
    if (const Camera* camera = Camera::Main(_world)) {
        AppendSprites(*camera, list);
    }
}

void RenderSystem::BuildDrawList(DrawList& list) const {
    BuildWorldDrawList(list);
    _drawables.InDrawOrder(_sortedDrawables);
    for (IScreenDrawable* drawable : _sortedDrawables) {
        drawable->AppendDrawCommands(list);
    }
}

void RenderSystem::AppendSprites(const Camera& camera, DrawList& list) const {
    std::vector<Visible>& visible = _visible;
    visible.clear();
    for (const SpriteRenderer* renderer : _world.ObjectsOfType<SpriteRenderer>()) {
        const auto& sprite = renderer->GetSprite();
        if (renderer->IsActiveAndEnabled() && sprite != nullptr && sprite->GetTexture() != nullptr) {
            // The size before the push is the entry's own index, a unique last key that makes the
            // sort's result definite.
            visible.push_back({renderer, renderer->GetTransform().Position().z, visible.size()});
        }
    }
    // Larger z is farther from the camera, so it is drawn first; equal keys keep scene order (by
    // index: stable_sort would allocate a buffer every frame).
    std::sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) {
        if (a.renderer->SortingOrder() != b.renderer->SortingOrder()) {
            return a.renderer->SortingOrder() < b.renderer->SortingOrder();
        }
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.order < b.order;
    });
    Vector2 screenSize(static_cast<float>(_screen.Width()), static_cast<float>(_screen.Height()));
    for (const Visible& entry : visible) {
        const SpriteRenderer& renderer = *entry.renderer;
        const Sprite& sprite = *renderer.GetSprite();
        Rect uv = sprite.UvRect();
        Color color = renderer.GetColor();
        std::array<Vector3, 4> corners = renderer.WorldCorners();
        // Paired by index with WorldCorners: the first two corners take the rectangle's YMax and
        // the last two its y. Changing one order without the other would turn or mirror the
        // sprite.
        std::array<Vector2, 4> uvs = {Vector2(uv.x, uv.YMax()), Vector2(uv.XMax(), uv.YMax()), Vector2(uv.XMax(), uv.y),
                                      Vector2(uv.x, uv.y)};
        DrawCommand& command = list.Append();
        command.texture = sprite.GetTexture();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            // Only x and y are kept; depth has already done its work in the sort.
            Vector3 onScreen = camera.WorldToScreenPoint(corners[i], screenSize);
            command.vertices.push_back({{onScreen.x, onScreen.y}, uvs[i], color});
        }
        // Two triangles sharing the diagonal from corner 0 to corner 2. The indices count within
        // this command's own four vertices, so they are the same for each sprite.
        for (int index : {0, 1, 2, 0, 2, 3}) {
            command.indices.push_back(index);
        }
    }
}
