#include <filesystem>

#include <gtest/gtest.h>

#include "tests/composition/HeadlessOptions.h"

#include "composition/GameApp.h"
#include "dressup/MyAudioSettings.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/audio/ClickSound.h"
#include "platform/engine/audio/NullAudioBackend.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics2d/BoxCollider2D.h"
#include "platform/engine/physics2d/Physics2D.h"
#include "platform/engine/services/PreferenceStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// A headless run is silent through the recording backend, and its scene components get sound,
// point queries and the stored switches from the app.
TEST(MediaServices, HeadlessRunBindsRecordingAudioPointQueriesAndTheSwitchStore) {
    TempDir data;
    LogCapture log;
    LaunchOptions options = HeadlessOptions(data.Path());
    {
        GameApp app(options);
        ASSERT_TRUE(app.Start());
        auto& audio = app.Container().Resolve<AudioSystem>();
        auto* backend = dynamic_cast<NullAudioBackend*>(&audio.Backend());
        ASSERT_NE(backend, nullptr);

        SceneObject& speaker = app.GetWorld().CreateObject("Speaker");
        auto& source = speaker.AddComponent<AudioSource>();
        source.PlayOneShot(audio.LoadClip("Audio/click"));
        ASSERT_EQ(backend->Played().size(), 1u);
        EXPECT_EQ(backend->Played()[0].clip, "Audio/click");

        auto& box = speaker.AddComponent<BoxCollider2D>();
        EXPECT_EQ(app.Container().Resolve<Physics2D>().OverlapPoint({0.1f, 0.1f}), &box);

        MyAudioSettings::SetIsSoundOn(app.GetWorld(), false);
        EXPECT_EQ(app.Preferences().GetInt("sound", -1), 0);
        app.Stop();
    }
    EXPECT_TRUE(log.Errors().empty());
}

// Clicks the framework's screens make in the app's world, and how many reach its backend.
std::size_t ClicksHeard(GameApp& app) {
    auto& backend = dynamic_cast<NullAudioBackend&>(app.Container().Resolve<AudioSystem>().Backend());
    std::size_t before = backend.Played().size();
    auto& source = app.GetWorld().CreateObject("Gate").AddComponent<AudioSource>();
    app.Container().Resolve<ClickSound>().Play(&source);
    return backend.Played().size() - before;
}

// Two apps at once, each with its own data: the sound switch of one is kept in its own store and
// silences only its own clicks; a restart on the same data reads it back.
TEST(MediaServices, ANewWorldReadsItsOwnStore) {
    TempDir data;
    LogCapture log;
    {
        GameApp first(HeadlessOptions(data.Path() / "first"));
        GameApp second(HeadlessOptions(data.Path() / "second"));
        ASSERT_TRUE(first.Start());
        ASSERT_TRUE(second.Start());
        MyAudioSettings::SetIsSoundOn(first.GetWorld(), false);
        EXPECT_FALSE(MyAudioSettings::IsSoundOn(first.GetWorld()));
        EXPECT_TRUE(MyAudioSettings::IsSoundOn(second.GetWorld()));
        EXPECT_EQ(first.Preferences().GetInt(MyAudioSettings::SOUND_KEY, -1), 0);
        EXPECT_FALSE(second.Preferences().HasKey(MyAudioSettings::SOUND_KEY));
        EXPECT_EQ(ClicksHeard(first), 0u);
        EXPECT_EQ(ClicksHeard(second), 1u);

        MyAudioSettings::SetIsMusicOn(second.GetWorld(), false);
        EXPECT_TRUE(MyAudioSettings::IsMusicOn(first.GetWorld()));
        EXPECT_FALSE(first.Preferences().HasKey(MyAudioSettings::MUSIC_KEY));
    }
    GameApp restarted(HeadlessOptions(data.Path() / "first"));
    ASSERT_TRUE(restarted.Start());
    EXPECT_FALSE(MyAudioSettings::AreSettingsLoaded(restarted.GetWorld()));
    EXPECT_FALSE(MyAudioSettings::IsSoundOn(restarted.GetWorld()));
    EXPECT_TRUE(MyAudioSettings::IsMusicOn(restarted.GetWorld()));
    EXPECT_EQ(ClicksHeard(restarted), 0u);
    restarted.Stop();
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
