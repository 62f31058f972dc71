/*
 * Runs the SDL mixer backend without sound hardware, once on SDL's dummy driver and once with a
 * driver name that cannot be opened. The first test plays real clips through AudioSystem and
 * AudioSource and waits in real time for one to end; the second shows that a failed open leaves a
 * backend that loads clips but plays nothing. The driver is chosen by an environment variable,
 * which has to be set before the backend is constructed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/SdlMixerAudioBackend.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/Resources.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace audio_test;

// Seconds of sound in a PCM WAV file, from its format and data chunks.
float WavSeconds(const std::vector<std::uint8_t>& bytes) {
    // Reads four bytes as a little-endian number; the caller makes sure they are within the
    // buffer.
    auto word = [&bytes](std::size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
    std::uint32_t bytesPerSecond = 0;
    // Starts after the 12-byte RIFF header and hops from chunk to chunk by the 8-byte chunk header
    // plus the stated size. A format chunk of 16 bytes at 12 thus leads to the next chunk at 36.
    for (std::size_t at = 12; at + 8 <= bytes.size(); at += 8 + word(at + 4)) {
        std::string id(bytes.begin() + at, bytes.begin() + at + 4);
        if (id == "fmt ") {
            // The byte rate lies 8 bytes into the chunk's body, so 16 from its start. For 16-bit
            // mono at 8000 Hz it is 16000.
            bytesPerSecond = word(at + 16);
        } else if (id == "data" && bytesPerSecond > 0) {
            return static_cast<float>(word(at + 4)) / static_cast<float>(bytesPerSecond);
        }
    }
    // Also the result for empty input, so the caller's check for more than one second catches a
    // file that could not be read.
    return 0.0f;
}

// The real mixer on SDL's dummy driver, with the shipped sounds.
TEST(SdlMixerAudioBackendTest, DummyDriverOpensAndPlaysShippedClips) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Resources resources(DRESSUP_SOURCE_DIR "/resources");
    auto owned = std::make_unique<SdlMixerAudioBackend>(&Log::Warning);
    SdlMixerAudioBackend* backend = owned.get();
    ASSERT_TRUE(backend->IsOpen());
    AudioSystem audio(resources, std::move(owned));
    AudioResolver resolver(audio);
    auto world = World::CreateManual();
    world->SetInstanceResolver(&resolver);

    AudioClip* music = audio.LoadClip("Audio/music_loop");
    AudioClip* click = audio.LoadClip("Audio/click");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(click, nullptr);
    float seconds = WavSeconds(resources.LoadBytes("Audio/music_loop").value_or(std::vector<std::uint8_t>{}));
    EXPECT_GT(seconds, 1.0f);
    EXPECT_NEAR(music->Length(), seconds, 0.01f);

    auto& source = world->CreateObject("Camera").AddComponent<AudioSource>();
    source.SetClip(music);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(click, 0.5f);
    EXPECT_TRUE(source.IsPlaying());

    AudioListener::SetPause(true);
    SDL_Delay(50);
    EXPECT_TRUE(source.IsPlaying());  // held by the pause, not ended
    AudioListener::SetPause(false);

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());

    source.PlayOneShot(click);
    // The wait is far longer than the click, leaving room for a slow machine.
    SDL_Delay(300);  // the click lasts 50 ms; the dummy driver consumes in real time
    EXPECT_FALSE(source.IsPlaying());

    LogCapture log;
    EXPECT_EQ(audio.LoadClip("Audio/none"), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    world.reset();
}

TEST(SdlMixerAudioBackendTest, NoDeviceWarnsOnceAndRunsSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        SdlMixerAudioBackend backend(&Log::Warning);
        EXPECT_FALSE(backend.IsOpen());
        std::string error;
        auto clip = backend.LoadClip("Audio/click", SilentWav(100), error);
        ASSERT_NE(clip, nullptr) << error;
        // 0 means no voice was started. The clip itself loads, so callers need no special case for
        // a missing device, and bad bytes are still refused.
        EXPECT_EQ(backend.Play(*clip, 1.0f, false, false), 0);
        EXPECT_FALSE(backend.LoadClip("Audio/bad", {'x'}, error));
    }
    // The variable belongs to the whole process, so a working driver is put back for tests that
    // run later.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(log.Errors().size(), 0u);
    EXPECT_TRUE(log.Contains("the game runs silently"));
}

}  // namespace
