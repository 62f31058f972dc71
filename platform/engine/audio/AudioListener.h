#pragma once
#include <functional>

#include "platform/engine/core/Event.h"

// The global audio pause: while set, every sound and the music hold where they are.
// Class-wide, like the engine's own listener; the sound backend follows it.
class AudioListener final {
public:
    static bool Pause() { return State().paused; }
    static void SetPause(bool paused) {
        if (State().paused == paused) {
            return;
        }
        State().paused = paused;
        State().changed.Invoke(paused);
    }
    static Event<bool>& OnPauseChanged() { return State().changed; }

private:
    struct PauseState {
        bool paused = false;
        Event<bool> changed;
    };
    static PauseState& State() {
        static PauseState state;
        return state;
    }
};
