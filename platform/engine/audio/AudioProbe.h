#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Checks that bytes hold a WAV (decoded by SDL, so a corrupt one is caught) or an Ogg stream,
// without an audio device. The length in seconds, or nothing with `error` set.
class AudioProbe final {
public:
    static std::optional<float> Check(const std::vector<std::uint8_t>& bytes, std::string& error);
};
