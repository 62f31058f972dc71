#pragma once
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/core/IInstanceResolver.h"
#include "platform/engine/services/Resources.h"

namespace audio_test {

// A valid 16-bit mono WAV of `frames` silent samples at 8000 Hz.
inline std::vector<std::uint8_t> SilentWav(std::uint32_t frames) {
    std::uint32_t dataBytes = frames * 2;
    // Sized once and written in place: GCC 12 at -O3 misreads a small vector's growth by insert as
    // an overflow (-Wstringop-overflow).
    std::vector<std::uint8_t> bytes(44 + dataBytes, 0);
    std::size_t at = 0;
    auto put = [&bytes, &at](const void* data, std::size_t size) {
        std::memcpy(bytes.data() + at, data, size);
        at += size;
    };
    auto u32 = [&put](std::uint32_t value) { put(&value, 4); };
    auto u16 = [&put](std::uint16_t value) { put(&value, 2); };
    put("RIFF", 4);
    u32(36 + dataBytes);
    put("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    put("data", 4);
    u32(dataBytes);
    return bytes;
}

inline void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Serves the one audio system to the components it injects.
class AudioResolver final : public IInstanceResolver {
public:
    explicit AudioResolver(AudioSystem& audio) : _audio(audio) {}
    void* ResolveRaw(std::type_index type, const std::type_info& info) override {
        if (type != std::type_index(typeid(AudioSystem))) {
            throw std::runtime_error(std::string("no binding for ") + info.name());
        }
        return &_audio;
    }

private:
    AudioSystem& _audio;
};

}  // namespace audio_test
