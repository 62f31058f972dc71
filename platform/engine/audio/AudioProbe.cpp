/*
 * Tells the two formats apart by their leading tags and measures a WAV by decoding it whole into
 * memory.
 */
#include "platform/engine/audio/AudioProbe.h"

#include <SDL.h>

#include <cstring>

namespace {

bool HasPrefix(const std::vector<std::uint8_t>& bytes, const char* prefix, std::size_t at = 0) {
    std::size_t length = std::strlen(prefix);
    return bytes.size() >= at + length && std::memcmp(bytes.data() + at, prefix, length) == 0;
}

}  // namespace

std::optional<float> AudioProbe::Check(const std::vector<std::uint8_t>& bytes, std::string& error) {
    // Ogg is recognised by its first four bytes alone and is not decoded, hence the length 0.
    if (HasPrefix(bytes, "OggS")) {
        return 0.0f;
    }
    if (!HasPrefix(bytes, "RIFF") || !HasPrefix(bytes, "WAVE", 8)) {
        error = "not a WAV or Ogg file";
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream, even on failure.
    if (stream == nullptr || SDL_LoadWAV_RW(stream, 1, &spec, &samples, &length) == nullptr) {
        error = std::string("corrupt WAV: ") + SDL_GetError();
        return std::nullopt;
    }
    SDL_FreeWAV(samples);
    int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0) {
        return 0.0f;
    }
    // 16-bit stereo at 44100 Hz has 4-byte frames, so 176400 bytes give 1 second.
    return static_cast<float>(length) / static_cast<float>(frameBytes) / static_cast<float>(spec.freq);
}
