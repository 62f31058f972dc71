#include <filesystem>

#include <gtest/gtest.h>

#include "tests/composition/HeadlessOptions.h"

#include "composition/GameApp.h"
#include "dressup/MyAudioSettings.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"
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

        MyAudioSettings::SetIsSoundOn(false);
        EXPECT_EQ(app.Preferences().GetInt("sound", -1), 0);
        app.Stop();
    }
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(MyAudioSettings::IsSoundOn());  // the store went with the app; a fresh read is on
}

}  // namespace
