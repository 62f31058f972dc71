/*
 * Fills a SpriteRenderer with the picture named by texturePath at start, and empties it again on
 * destruction. The unloading itself is left to DynamicUnloader, which is only sent a request here.
 */
#include "dressup/DynamicSprite.h"

#include "dressup/DynamicUnloader.h"
#include "dressup/PathSetting.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/SceneObject.h"

void DynamicSprite::Reflect(FieldVisitor& fields) { fields.Field("texturePath", texturePath, FieldFlags::CanBeEmpty); }

namespace {
// Sees components already marked for destruction: while the object is being destroyed, its
// renderer is too, and it still has to be released.
SpriteRenderer* FirstRenderer(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* renderer = dynamic_cast<SpriteRenderer*>(component.get())) {
            return renderer;
        }
    }
    // Depth first, and an inactive child is skipped with everything below it.
    for (const auto& child : object.Children()) {
        if (child->ActiveSelf()) {
            if (SpriteRenderer* renderer = FirstRenderer(*child)) {
                return renderer;
            }
        }
    }
    return nullptr;
}
}  // namespace

SpriteRenderer* DynamicSprite::FindRenderer() const { return FirstRenderer(GetSceneObject()); }

void DynamicSprite::Start() {
    SpriteRenderer* renderer = FindRenderer();
    if (renderer == nullptr || texturePath.empty() || _textures == nullptr) {
        return;
    }
    // The path is rewritten in place, so a copy is used and the error below can still quote the
    // original.
    std::string path = texturePath;
    if (!PathSetting::MakeImageResourcePath(path)) {
        Log::Error("DynamicSprite on '" + GetSceneObject().Name() + "': texturePath '" + texturePath + "' is not inside a \"" +
                   std::string(PathSetting::resFolder) + "\" folder");
        return;
    }
    // When nothing loads, the renderer keeps the sprite it had.
    if (auto sprite = _textures->LoadSprite(path)) {
        renderer->SetSprite(std::move(sprite));
    }
}

void DynamicSprite::OnDestroy() {
    SpriteRenderer* renderer = FindRenderer();
    // A disabled renderer is left as it is, and no unload is requested.
    if (renderer == nullptr || !renderer->IsEnabled()) {
        return;
    }
    // The sprite is let go before the request, so this renderer no longer holds it when the
    // unloader runs.
    renderer->SetSprite(nullptr);
    DynamicUnloader::ConfirmNeedUnload(GetWorld());
}
