/*
 * Loads the sound and web-request modules either at once in the constructor or on a thread started
 * at the end of the first frame. Load leaves the sound backend and a done flag under the mutex,
 * and HandOver, called from OnFrameEnd, passes the result on once. _started and _handedOver are
 * not touched by Load, so they need no lock.
 */
#include "composition/LateModules.h"

#include <chrono>
#include <string>
#include <string_view>

#include "platform/engine/audio/AudioModuleApi.h"
#include "platform/engine/audio/LateAudioBackend.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/services/HttpModule.h"
#include "platform/engine/services/LoadableModule.h"

namespace {

void WriteModuleLine(int level, const char* text, std::size_t size) {
    // Levels of 0 and below are information, 1 is a warning, and 2 or more is an error.
    LogLevel as = level <= 0 ? LogLevel::Info : level == 1 ? LogLevel::Warning : LogLevel::Error;
    Log::Write(as, std::string_view(text, size));
}

// The sound module's backend, or null after one error saying why the game runs silently.
std::unique_ptr<IAudioBackend> OpenSound() {
    auto started = std::chrono::steady_clock::now();
    std::string error;
    std::unique_ptr<LoadableModule> module = LoadableModule::Open(AudioModuleFile::FILE_NAME, error);
    // If Open failed, Symbol is skipped and error still holds Open's reason for the log line
    // below.
    auto entry = module != nullptr ? reinterpret_cast<DressUpAudioEntry>(module->Symbol(AudioModuleFile::ENTRY, error)) : nullptr;
    std::unique_ptr<IAudioBackend> backend;
    if (entry != nullptr) {
        // The module is told which version is expected; a null result is reported as a mismatch.
        backend.reset(entry(AudioModuleFile::VERSION, &WriteModuleLine));
        if (backend == nullptr) {
            error = "module '" + module->Path().string() + "' is of another version";
        }
    }
    if (backend == nullptr) {
        Log::Error("Audio - the sound module is unavailable, the game runs silently: " + error);
        return nullptr;
    }
    auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    Log::Info("Audio - sound module loaded from " + module->Path().string() + " in " + std::to_string(milliseconds.count()) +
              " ms");
    return backend;
}

}  // namespace

LateModules::LateModules(bool withSound, bool inBackground) : _withSound(withSound), _inBackground(inBackground) {
    if (_inBackground) {
        HttpModule::Hold();
    } else {
        _started = true;
        Load();
    }
}

LateModules::~LateModules() {
    // A background run that ends before its first frame never started Load, so the constructor's
    // hold is still in place here.
    HttpModule::Release();
    if (_thread.joinable()) {
        // Destroying a std::thread that is still joinable would terminate the program.
        _thread.join();
    }
}

void LateModules::OnFrameEnd(LateAudioBackend* sound) {
    if (!_started) {
        _started = true;
        _thread = std::thread([this]() { Load(); });
        return;
    }
    // Kept until the audio system exists: the game makes it when something first plays.
    if (sound != nullptr) {
        HandOver(*sound);
    }
}

void LateModules::HandOver(LateAudioBackend& sound) {
    if (_handedOver || !_withSound) {
        return;
    }
    std::unique_ptr<IAudioBackend> backend;
    {
        std::lock_guard lock(_mutex);
        // Not done means try again on a later frame; done with a null backend means the module
        // failed, which leads to GiveUp.
        if (!_soundDone) {
            return;
        }
        backend = std::move(_backend);
    }
    _handedOver = true;
    if (backend != nullptr) {
        sound.Adopt(std::move(backend));
    } else {
        sound.GiveUp();
    }
}

void LateModules::Load() {
    if (_withSound) {
        // Opened before taking the lock, so HandOver on the frame's thread does not wait while the
        // device opens.
        std::unique_ptr<IAudioBackend> backend = OpenSound();
        std::lock_guard lock(_mutex);
        _backend = std::move(backend);
        _soundDone = true;
    }
    // After the sound, which the player notices first; a failure is logged once by HttpModule.
    HttpModule::Release();
    HttpModule::Get();
}
