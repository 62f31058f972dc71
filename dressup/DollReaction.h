#pragma once
#include <utility>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Vector3.h"

// The doll's answer to a new item: a smile shown for a moment and a small hop of its body.
// Without a body the whole doll hops, clothes and all, while what she wears as scenery (the
// background and what stands on the floor behind her) stays where it is.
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

    void React();
    // Ends a reaction at once: the body back at rest and the smile hidden. Items must be put on a
    // resting doll, since a copy keeps its world position when it becomes part of the doll.
    void Settle();
    bool IsReacting() const { return _reaction.IsValid(); }
    // How high the body is above rest at progress t of the reaction.
    float BounceOffset(float t) const;

protected:
    void Awake() override;
    void Reflect(FieldVisitor& fields);

private:
    SceneObject& Body() const;
    void Place(float offset);
    // The doll's children that are scenery, with their places when the reaction began.
    void RecordScenery();

    RoutineHandle _reaction;  // valid from React until Settle
    Vector3 _restPosition;    // the body's position when the reaction began
    std::vector<std::pair<Ref<SceneObject>, Vector3>> _scenery;
};
