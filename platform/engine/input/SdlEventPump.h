#pragma once
#include "platform/engine/core/IFrameListener.h"
#include "platform/engine/input/SdlInputMapper.h"

class Input;
class Screen;
class SdlWindowBackend;
class World;

// The frame's input poll: starts the frame's Input and, with a window, drains SDL's events into
// it and into the window (focus, size, close).
class SdlEventPump final : public IFrameListener {
public:
    SdlEventPump(World& world, Input& input, Screen& screen, SdlWindowBackend* window)
        : _world(world), _input(input), _screen(screen), _window(window) {}

    void OnFramePhase(FramePhase phase) override;
    void Poll();

private:
    World& _world;
    Input& _input;
    Screen& _screen;
    SdlWindowBackend* _window;  // null in headless runs; owned by the application
    SdlInputMapper _mapper;
};
