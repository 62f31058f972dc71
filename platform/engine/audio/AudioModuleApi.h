#pragma once
#include <cstddef>

#include "platform/engine/audio/IAudioBackend.h"

// What the program and its sound module (a shared object opened after the first frame, so the
// mixer and its decoders, synthesiser and sound-server clients stay out of start-up) know of each
// other. The module is built with the program from the same sources and compiler, so it hands
// over a C++ backend; it keeps no state the program shares, and writes its lines through `log`.
extern "C" {
// A line for the program's log: level 0 info, 1 warning, 2 error.
typedef void (*DressUpAudioLog)(int level, const char* text, std::size_t size);
// A new backend (owned by the caller), or null when `version` is not the module's.
typedef IAudioBackend* (*DressUpAudioEntry)(int version, DressUpAudioLog log);
}

struct AudioModuleFile final {
    static constexpr const char* FILE_NAME = "dressup-audio.so";
    static constexpr const char* ENTRY = "DressUpCreateAudioBackend";
    static constexpr int VERSION = 1;
};
