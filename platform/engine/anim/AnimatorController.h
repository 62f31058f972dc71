#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/anim/AnimationClip.h"

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // shared by every animator on the same controller; may be empty
};

// Moves to `to` when the bool parameter equals `value`; `from` empty means from any other state.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
};

// States with their clips and the bool-driven transitions between them, read from a file.
struct AnimatorController {
    std::string name;
    std::map<std::string, bool, std::less<>> parameters;  // name to its default value
    std::vector<AnimatorState> states;                    // the first is the entry state unless named
    std::string entryState;
    std::vector<AnimatorTransition> transitions;  // checked in file order

    const AnimatorState* FindState(const std::string& stateName) const;
};
