// The sound module: the SDL_mixer backend, whose library brings in every decoder, a synthesiser
// and the sound servers' clients, none of which the first frame needs.
#include <string_view>

#include "platform/engine/audio/AudioModuleApi.h"
#include "platform/engine/audio/SdlMixerAudioBackend.h"

extern "C" __attribute__((visibility("default"))) IAudioBackend* DressUpCreateAudioBackend(int version, DressUpAudioLog log) {
    if (version != AudioModuleFile::VERSION || log == nullptr) {
        return nullptr;
    }
    return new SdlMixerAudioBackend([log](std::string_view line) { log(1, line.data(), line.size()); });
}
