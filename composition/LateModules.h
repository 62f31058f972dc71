#pragma once
#include <memory>
#include <mutex>
#include <thread>

class IAudioBackend;
class LateAudioBackend;

// Opens the program's modules: the sound module (and its backend, whose device opening may take a
// while) and the web-request module. In a window on the real-time clock that happens once the first
// frame is on screen, on a thread of its own, so neither their libraries nor the sound device hold
// up the first picture; web requests started before wait for their module, and the backend goes to
// the game's LateAudioBackend on the main thread, at the end of the frame it is ready in. Otherwise
// (headless, or a manual clock) there is no first picture to hurry and runs must repeat exactly:
// both open at once, before the game starts.
class LateModules final {
public:
    // `withSound`: open the sound module (a window run); a headless one plays nothing.
    LateModules(bool withSound, bool inBackground);
    LateModules(const LateModules&) = delete;
    LateModules& operator=(const LateModules&) = delete;
    ~LateModules();

    // At the end of each frame: starts the loading after the first, then hands over the backend.
    void OnFrameEnd(LateAudioBackend* sound);
    // Hands the backend over if it is ready (or gives up if the module failed); else later.
    void HandOver(LateAudioBackend& sound);

private:
    void Load();

    const bool _withSound;
    const bool _inBackground;
    bool _started = false;
    bool _handedOver = false;
    std::mutex _mutex;
    bool _soundDone = false;                  // under _mutex
    std::unique_ptr<IAudioBackend> _backend;  // under _mutex; null when the module failed
    std::thread _thread;
};
