/*
 * Looks states up by exact name in list order; null when none matches.
 */
#include "platform/engine/anim/AnimatorController.h"

const AnimatorState* AnimatorController::FindState(const std::string& stateName) const {
    for (const AnimatorState& state : states) {
        if (state.name == stateName) {
            return &state;
        }
    }
    return nullptr;
}
