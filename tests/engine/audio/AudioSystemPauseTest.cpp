#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/audio/NullAudioBackend.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/Resources.h"
#include "tests/support/TempDir.h"

namespace audio_system_pause_test {
namespace {

// The music and sounds hold while the application is paused and while a full-screen ad holds
// the global pause; they play again only when neither does.
TEST(AudioSystemPause, SoundHoldsWhileTheApplicationOrTheGlobalPauseHoldsIt) {
    dressup_test::TempDir folder;
    Resources resources(folder.Path());
    auto world = World::CreateManual();
    auto backend = std::make_unique<NullAudioBackend>();
    NullAudioBackend& sound = *backend;
    AudioSystem audio(resources, std::move(backend));
    audio.FollowApplicationPause(world->OnApplicationPauseChanged(), world->IsApplicationPaused());
    EXPECT_FALSE(sound.IsPaused());

    world->SendApplicationPause(true);
    EXPECT_TRUE(sound.IsPaused());
    AudioListener::SetPause(true);  // an ad starts while the game is minimised
    world->SendApplicationPause(false);
    EXPECT_TRUE(sound.IsPaused()) << "the ad still holds the sound";
    world->SendApplicationPause(true);
    AudioListener::SetPause(false);
    EXPECT_TRUE(sound.IsPaused()) << "the game is still in the background";
    world->SendApplicationPause(false);
    EXPECT_FALSE(sound.IsPaused());
}

}  // namespace
}  // namespace audio_system_pause_test
