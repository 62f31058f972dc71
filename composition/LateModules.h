#pragma once
#include <memory>
#include <mutex>
#include <thread>

class IAudioBackend;
class LateAudioBackend;

// Opens the program's modules once the first frame is on screen, on a thread of its own: the
// sound module (and its backend, whose device opening may take a while) and the web-request
// module, so neither their libraries nor the sound device hold up the first picture. The backend
// goes to the game's LateAudioBackend on the main thread, at the end of the frame it is ready in.
class LateModules final {
public:
    // `withSound`: open the sound module (a window run); a headless one plays nothing. Web
    // requests wait for their module until the first frame is done (or this goes).
    // `inBackground`: open them on a thread (a window on the real-time clock). Otherwise they open
    // on the main thread at the end of the first frame, before the next: on a manual clock that
    // keeps when sound and downloads start independent of the machine's speed.
    LateModules(bool withSound, bool inBackground);
    LateModules(const LateModules&) = delete;
    LateModules& operator=(const LateModules&) = delete;
    ~LateModules();

    // At the end of each frame: starts the loading after the first, then hands over the backend.
    void OnFrameEnd(LateAudioBackend* sound);

private:
    void Load();

    const bool _withSound;
    const bool _inBackground;
    bool _started = false;
    bool _handedOver = false;
    std::mutex _mutex;
    bool _soundDone = false;  // under _mutex
    std::unique_ptr<IAudioBackend> _backend;  // under _mutex; null when the module failed
    std::thread _thread;
};
