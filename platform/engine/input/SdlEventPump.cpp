/*
 * Runs one input poll between the mapper's BeginFrame and EndFrame, which are called without a
 * window too, so Input is still cleared each frame. The window sees each event first, and the
 * mapper gets only those it does not claim.
 */
#include "platform/engine/input/SdlEventPump.h"

#include "platform/engine/render/SdlWindowBackend.h"

void SdlEventPump::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::InputPoll) {
        Poll();
    }
}

void SdlEventPump::Poll() {
    _mapper.BeginFrame(_input);
    if (_window != nullptr) {
        _mapper.SetSpace(_window->WindowWidth(), _window->WindowHeight(), _window->OutputWidth(), _window->OutputHeight());
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (!_window->HandleEvent(event, _world, _screen)) {
                _mapper.Handle(event, _input);
            }
        }
    }
    _mapper.EndFrame(_input);
}
