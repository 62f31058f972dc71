/*
 * Checks AudioSource and AudioSystem against a backend that records what it is asked to play
 * instead of making sound. Tests load clips from WAV files written to a temporary folder, drive a
 * source in a World, and then read two views of the backend: Played, the history of started
 * sounds, and Voices, those still sounding. The source finds its AudioSystem through the world's
 * resolver, which must be set before the source is created. The global pause in AudioListener is
 * shared by all tests, so the fixture clears it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/NullAudioBackend.h"
#include "platform/engine/core/World.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace audio_test;
using Record = NullAudioBackend::PlayRecord;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        // At 8000 samples a second, 800 frames make a click of 0.1 s and 8000 frames make music of
        // 1 s.
        WriteFile(folder.Path() / "Audio/click.wav", SilentWav(800));
        WriteFile(folder.Path() / "Audio/music.wav", SilentWav(8000));
        // Starts like a WAV but has no usable chunks, whereas text.wav lacks even the header, so
        // two different ways of failing are covered.
        WriteFile(folder.Path() / "Audio/broken.wav", {'R', 'I', 'F', 'F', 1, 0, 0, 0, 'W', 'A', 'V', 'E', 'j', 'u', 'n', 'k'});
        WriteFile(folder.Path() / "Audio/text.wav", {'h', 'e', 'l', 'l', 'o'});
        auto owned = std::make_unique<NullAudioBackend>();
        // The raw pointer is taken before ownership moves to the AudioSystem and stays valid as
        // long as that does.
        backend = owned.get();
        audio = std::make_unique<AudioSystem>(resources, std::move(owned));
        resolver = std::make_unique<AudioResolver>(*audio);
        world->SetInstanceResolver(resolver.get());
    }
    // The pause is static and would otherwise leak into the next test. The world goes next, while
    // the audio system and resolver its sources rely on still exist.
    ~AudioSourceTest() override {
        AudioListener::SetPause(false);
        world.reset();
    }

    // The source wakes at once with no clip set, so nothing is recorded until a test plays
    // something.
    AudioSource& Source() {
        auto& source = world->CreateObject("Speaker").AddComponent<AudioSource>();
        return source;
    }

    TempDir folder;
    Resources resources{folder.Path()};
    NullAudioBackend* backend = nullptr;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<AudioResolver> resolver;
    std::unique_ptr<World> world = World::CreateManual();
};

TEST_F(AudioSourceTest, ClipsLoadOnceAndReportLength) {
    AudioClip* clip = audio->LoadClip("Audio/click");
    ASSERT_NE(clip, nullptr);
    // The same pointer comes back, so callers share one clip, which the AudioSystem owns.
    EXPECT_EQ(clip, audio->LoadClip("Audio/click"));
    EXPECT_EQ(clip->Name(), "Audio/click");
    EXPECT_NEAR(clip->Length(), 0.1f, 1e-4f);
}

TEST_F(AudioSourceTest, MissingOrCorruptClipIsOneErrorNamingIt) {
    for (const char* path : {"Audio/none", "Audio/broken", "Audio/text"}) {
        LogCapture log;
        EXPECT_EQ(audio->LoadClip(path), nullptr);
        // The second attempt must fail quietly: a failure is remembered, so a clip asked for
        // repeatedly does not fill the log.
        EXPECT_EQ(audio->LoadClip(path), nullptr);
        ASSERT_EQ(log.Errors().size(), 1u) << path;
        EXPECT_NE(log.Errors()[0].find(std::string("'") + path + "'"), std::string::npos) << log.Errors()[0];
    }
    AudioSource& source = Source();
    // The clip is null here, and Play with a null clip must start nothing.
    source.SetClip(audio->LoadClip("Audio/broken"));
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(backend->Played().empty());
}

TEST_F(AudioSourceTest, PlayLoopsAndOneShotsOverlapWithScaledVolume) {
    AudioSource& source = Source();
    source.SetClip(audio->LoadClip("Audio/music"));
    source.SetLoop(true);
    source.SetVolume(0.8f);
    source.Play();
    source.PlayOneShot(audio->LoadClip("Audio/click"), 0.5f);
    source.PlayOneShot(audio->LoadClip("Audio/click"));

    ASSERT_EQ(backend->Played().size(), 3u);
    // A record holds the clip, volume, loop flag and one-shot flag. A one-shot's volume is the
    // source's times its own scale, 0.8 * 0.5 = 0.4, with a default scale of 1. It does not take
    // over the source's loop setting.
    EXPECT_EQ(backend->Played()[0], (Record{"Audio/music", 0.8f, true, false}));
    EXPECT_EQ(backend->Played()[1], (Record{"Audio/click", 0.4f, false, true}));
    EXPECT_EQ(backend->Played()[2], (Record{"Audio/click", 0.8f, false, true}));
    EXPECT_EQ(backend->Voices().size(), 3u);  // all three sound together
    EXPECT_TRUE(source.IsPlaying());

    source.SetVolume(0.0f);  // the mute button: silences what is already sounding
    for (const auto& [voice, state] : backend->Voices()) {
        EXPECT_EQ(state.record.volume, 0.0f) << state.record.clip;
    }

    source.Play();  // restarts rather than doubling the main clip
    // The old music voice is replaced and both one-shots carry on, which keeps the count at three.
    // Stop then ends the one-shots as well as the music.
    EXPECT_EQ(backend->Voices().size(), 3u);
    source.Stop();
    EXPECT_TRUE(backend->Voices().empty());
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, FinishedOneShotNoLongerCountsAsPlaying) {
    AudioSource& source = Source();
    source.PlayOneShot(audio->LoadClip("Audio/click"));
    EXPECT_TRUE(source.IsPlaying());
    // Ends the voice by hand, standing in for a sound that has run its course.
    backend->FinishVoice(backend->Voices().begin()->first);
    EXPECT_FALSE(source.IsPlaying());
    // A null clip is ignored, so the history still holds one entry.
    source.PlayOneShot(nullptr);
    EXPECT_EQ(backend->Played().size(), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakeFromSceneFieldsAndDisableStops) {
    SceneObject& object = world->CreateObject("Camera");
    // Holds back waking until the fields are filled in, as playing on awake happens at that
    // moment.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    // The fields a scene file would set, before the object wakes.
    struct Setter final : FieldVisitor {
        // Writes through the reference that As returns. Fields not named here keep their defaults,
        // which is why the record below shows volume 1 and why the source plays on awake without
        // being told to.
        void Visit(const FieldInfo& info, const FieldValue& value) override {
            if (info.name == "clip") {
                value.As<std::string>() = "Audio/music";
            } else if (info.name == "loop") {
                value.As<bool>() = true;
            }
        }
    } setter;
    source.VisitFields(setter);
    EXPECT_TRUE(backend->Played().empty());
    object.SetActive(true);
    ASSERT_EQ(backend->Played().size(), 1u);
    EXPECT_EQ(backend->Played()[0], (Record{"Audio/music", 1.0f, true, false}));
    EXPECT_TRUE(source.IsPlaying());

    object.SetActive(false);
    EXPECT_TRUE(backend->Voices().empty());
}

TEST_F(AudioSourceTest, GlobalPauseHoldsEverySoundIncludingNewOnesAndResumes) {
    AudioSource& source = Source();
    source.SetClip(audio->LoadClip("Audio/music"));
    source.Play();
    AudioListener::SetPause(true);
    EXPECT_TRUE(backend->IsPaused());
    // Started during the pause, this voice must begin paused too, not slip through because the
    // pause came first.
    source.PlayOneShot(audio->LoadClip("Audio/click"));
    for (const auto& [voice, state] : backend->Voices()) {
        EXPECT_TRUE(state.paused) << state.record.clip;
    }
    EXPECT_TRUE(source.IsPlaying());  // held, not stopped

    AudioListener::SetPause(false);
    EXPECT_FALSE(backend->IsPaused());
    // The music and the click both survive the pause, and neither was started again or dropped.
    EXPECT_EQ(backend->Voices().size(), 2u);
    for (const auto& [voice, state] : backend->Voices()) {
        EXPECT_FALSE(state.paused) << state.record.clip;
    }
}

TEST_F(AudioSourceTest, SourceWithoutAudioSystemStaysSilentWithOneError) {
    // Must come before the source is created, so that it finds no audio system. The clip is still
    // loaded from the fixture's own, leaving the missing system as the sole problem, and two play
    // calls must yield one error.
    world->SetInstanceResolver(nullptr);
    LogCapture log;
    AudioSource& source = Source();
    source.Play();
    source.PlayOneShot(audio->LoadClip("Audio/click"));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
