#pragma once
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Vector3.h"

// The doll's answer to a new item: a smile shown for a moment and a small hop of its body; and
// between reactions a slow breath, her height swelling and settling by a hair. Without a body the
// whole doll moves, clothes and all, while what she wears as scenery (the background and what
// stands on the floor behind her) stays where it is. The breath goes in a few even steps, so the
// screen changes a few times a second rather than every frame.
class DollReaction final : public Component {
    COMPONENT(DollReaction, Component)

public:
    static constexpr float DEFAULT_REACTION_SECONDS = 0.6f;
    static constexpr float DEFAULT_BOUNCE_HEIGHT = 0.15f;
    // Share of the reaction spent rising; the rest is the bouncing landing.
    static constexpr float RISE_SHARE = 0.3f;

    Ref<SceneObject> smile;
    Ref<SceneObject> body;
    float reactionSeconds = DEFAULT_REACTION_SECONDS;
    float bounceHeight = DEFAULT_BOUNCE_HEIGHT;
    float breathDepth = 0.0f;    // share of her height gained at the top of a breath; 0: still
    float breathSeconds = 4.0f;  // one breath in and out, in game time
    int breathSteps = 4;         // distinct heights of a breath, rest included

    float BreathScale() const { return _breathScale; }

    void React();
    // Ends a reaction at once: the body back at rest and the smile hidden. Items must be put on a
    // resting doll, since a copy keeps its world position when it becomes part of the doll.
    void Settle();
    bool IsReacting() const { return _reaction.IsValid(); }
    // How high the body is above rest at progress t of the reaction.
    float BounceOffset(float t) const;

protected:
    void Awake() override;
    void Update() override;
    void Reflect(FieldVisitor& fields);

private:
    SceneObject& Body() const;
    void Place(float offset);
    // The doll's children that are scenery, with their places when the reaction or breath began.
    void RecordScenery();
    void Breathe(float scale);

    RoutineHandle _reaction;  // valid from React until Settle
    Vector3 _restPosition;    // the body's position when the reaction began
    struct Held {
        Ref<SceneObject> object;
        Vector3 position;
        Vector3 scale;
    };
    std::vector<Held> _scenery;
    Vector3 _restScale{1.0f, 1.0f, 1.0f};  // the body's scale when the breath began
    float _breathScale = 1.0f;
};
