#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/audio/LateAudioBackend.h"
#include "platform/engine/audio/NullAudioBackend.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audio_test::SilentWav;
using Record = NullAudioBackend::PlayRecord;

class LateAudioBackendTest : public ::testing::Test {
protected:
    std::unique_ptr<AudioClip> Load(const std::string& name) {
        std::string error;
        auto clip = late.LoadClip(name, SilentWav(800), error);
        EXPECT_NE(clip, nullptr) << error;
        return clip;
    }
    // Hands the recording backend over, as the game does when the sound module is in.
    NullAudioBackend& Arrive() {
        auto owned = std::make_unique<NullAudioBackend>();
        NullAudioBackend& recording = *owned;
        late.Adopt(std::move(owned));
        return recording;
    }

    LateAudioBackend late;
};

// Before the backend comes: loops still wanted start on it with their last volume and under the
// pause; a short sound, or one stopped meanwhile, is not played late.
TEST_F(LateAudioBackendTest, LoopsAskedForEarlyStartWhenTheBackendComes) {
    auto music = Load("Audio/music_loop");
    auto click = Load("Audio/click");
    auto other = Load("Audio/fanfare");
    EXPECT_NEAR(music->Length(), 0.1f, 1e-4f);
    int musicVoice = late.Play(*music, 0.5f, true, false);
    int clickVoice = late.Play(*click, 1.0f, false, true);
    int stoppedVoice = late.Play(*other, 1.0f, true, false);
    ASSERT_NE(musicVoice, 0);
    EXPECT_TRUE(late.IsPlaying(musicVoice));
    EXPECT_TRUE(late.IsPlaying(clickVoice));
    late.Stop(stoppedVoice);
    EXPECT_FALSE(late.IsPlaying(stoppedVoice));
    late.SetVolume(musicVoice, 0.25f);
    late.SetPaused(true);

    NullAudioBackend& recording = Arrive();
    EXPECT_FALSE(late.IsWaiting());
    EXPECT_EQ(recording.Played(), (std::vector<Record>{{"Audio/music_loop", 0.25f, true, false}}));
    EXPECT_TRUE(recording.IsPaused());
    EXPECT_TRUE(late.IsPlaying(musicVoice));
    EXPECT_FALSE(late.IsPlaying(clickVoice));

    // Later voices do not take the ids of early ones.
    int later = late.Play(*click, 1.0f, false, true);
    ASSERT_NE(later, 0);
    EXPECT_NE(later, musicVoice);
    EXPECT_NE(later, clickVoice);
    late.Stop(musicVoice);
    EXPECT_FALSE(late.IsPlaying(musicVoice));
    EXPECT_TRUE(late.IsPlaying(later));
    ASSERT_EQ(recording.Voices().size(), 1u);
    EXPECT_EQ(recording.Voices().begin()->second.record.clip, "Audio/click");
    late.SetVolume(later, 0.5f);
    EXPECT_FLOAT_EQ(recording.Voices().begin()->second.record.volume, 0.5f);
}

TEST_F(LateAudioBackendTest, ClipsLoadedAfterTheBackendCameGoStraightToIt) {
    NullAudioBackend& recording = Arrive();
    auto pop = Load("Audio/pop");
    int voice = late.Play(*pop, 0.75f, false, true);
    EXPECT_TRUE(late.IsPlaying(voice));
    EXPECT_EQ(recording.Played(), (std::vector<Record>{{"Audio/pop", 0.75f, false, true}}));
    recording.FinishVoice(recording.Voices().begin()->first);
    EXPECT_FALSE(late.IsPlaying(voice));
}

// Bad bytes are refused at once, waiting or not; with no backend coming the game stays silent.
TEST_F(LateAudioBackendTest, BadClipsAreRefusedAndGivingUpIsSilent) {
    std::string error;
    EXPECT_EQ(late.LoadClip("Audio/bad", {'x', 'y'}, error), nullptr);
    EXPECT_FALSE(error.empty());
    auto music = Load("Audio/music_loop");
    int voice = late.Play(*music, 1.0f, true, false);
    late.GiveUp();
    EXPECT_FALSE(late.IsWaiting());
    EXPECT_FALSE(late.IsPlaying(voice));
    EXPECT_EQ(late.Play(*music, 1.0f, true, false), 0);
    auto after = Load("Audio/click");
    EXPECT_EQ(late.Play(*after, 1.0f, false, true), 0);
    // A backend that comes too late is not taken.
    auto owned = std::make_unique<NullAudioBackend>();
    late.Adopt(std::move(owned));
    EXPECT_EQ(late.Adopted(), nullptr);
}

// A clip freed before the backend comes is not touched when it does.
TEST_F(LateAudioBackendTest, ClipsFreedWhileWaitingAreForgotten) {
    auto kept = Load("Audio/click");
    Load("Audio/pop").reset();
    NullAudioBackend& recording = Arrive();
    late.Play(*kept, 1.0f, false, true);
    EXPECT_EQ(recording.Played().size(), 1u);
}

}  // namespace
