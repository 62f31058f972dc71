#pragma once
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/TextureLoader.h"

// Loads its object's picture from the resource folder when the object starts and releases it
// when the object is destroyed, so pictures stay out of the scene file.
class DynamicSprite final : public Component {
    COMPONENT(DynamicSprite, Component)

public:
    void Construct(TextureLoader& textures) { _textures = &textures; }

    std::string texturePath;  // an asset path containing "Resources/"

protected:
    void Start() override;
    void OnDestroy() override;
    void Reflect(FieldVisitor& fields);

private:
    SpriteRenderer* FindRenderer() const;

    TextureLoader* _textures = nullptr;  // owned by the platform layer, which outlives scenes
};
