/*
 * Checks that the stored sound and music switches decide what the audio helpers play, and that the
 * music button keeps a stored flag of its own. The fixture builds a manual world, preferences in a
 * temporary folder and an audio system over a backend that records plays. The world reaches the
 * audio system and the preferences through a small resolver. Tests call the helpers, then compare
 * the backend's records, the source's state and the stored integers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dressup/AudioUtils.h"
#include "dressup/Music.h"
#include "dressup/MyAudioSettings.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/NullAudioBackend.h"
#include "platform/engine/core/World.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/TempDir.h"
#include "util/ListExtensions.h"

namespace {

using namespace audio_test;

// Serves the audio system and the preference store to injected components.
class Services final : public IInstanceResolver {
public:
    Services(AudioSystem& audio, PreferenceStore& store) : _audio(audio), _store(store) {}
    void* ResolveRaw(std::type_index type, const std::type_info& info) override {
        // The result is a bare void pointer, so the address returned has to belong to exactly the
        // type asked for; that is why each type has its own branch.
        if (type == std::type_index(typeid(AudioSystem))) {
            return &_audio;
        }
        if (type == std::type_index(typeid(PreferenceStore))) {
            return &_store;
        }
        // An unknown type throws instead of giving null, and the message names the type that lacks
        // a binding.
        throw std::runtime_error(std::string("no binding for ") + info.name());
    }

private:
    AudioSystem& _audio;
    PreferenceStore& _store;
};

class AudioSettingsTest : public ::testing::Test {
protected:
    AudioSettingsTest() {
        for (const char* name : {"shutter", "pop", "music"}) {
            // Clips go below res, the root given to Resources, so that the "Audio/<name>" path
            // built by Clip finds them.
            WriteFile(folder.Path() / "res/Audio" / (std::string(name) + ".wav"), SilentWav(400));
        }
        auto owned = std::make_unique<NullAudioBackend>();
        // The raw pointer is taken before the move, because the audio system owns the backend
        // afterwards; it stays valid as long as audio does.
        backend = owned.get();
        audio = std::make_unique<AudioSystem>(resources, std::move(owned));
        services = std::make_unique<Services>(*audio, store);
        // The resolver is in place before the first component is added, and services keeps owning
        // it.
        world->SetInstanceResolver(services.get());
        source = &world->CreateObject("Camera").AddComponent<AudioSource>();
    }
    // The world goes first, while the services its components may point to still exist.
    ~AudioSettingsTest() override { world.reset(); }

    AudioClip* Clip(const char* name) { return audio->LoadClip(std::string("Audio/") + name); }

    // Declared first because resources and store build their paths from it, and members are
    // constructed in declaration order.
    TempDir folder;
    Resources resources{folder.Path() / "res"};
    PreferenceStore store{folder.Path() / "prefs.json"};
    NullAudioBackend* backend = nullptr;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<Services> services;
    std::unique_ptr<World> world = World::CreateManual();
    AudioSource* source = nullptr;
};

TEST_F(AudioSettingsTest, FirstRunReadsBothSwitchesOnAndPlays) {
    // Has to come before the two reads below, since reading a switch is what loads the settings.
    EXPECT_FALSE(MyAudioSettings::AreSettingsLoaded(*world));
    EXPECT_TRUE(MyAudioSettings::IsMusicOn(*world));
    EXPECT_TRUE(MyAudioSettings::IsSoundOn(*world));
    EXPECT_TRUE(MyAudioSettings::AreSettingsLoaded(*world));
    EXPECT_FALSE(store.HasKey("sound"));  // reading stores nothing

    AudioUtils::PlaySound(source, Clip("shutter"), 0.5f);
    ASSERT_EQ(backend->Played().size(), 1u);
    EXPECT_EQ(backend->Played()[0], (NullAudioBackend::PlayRecord{"Audio/shutter", 0.5f, false, true}));
}

TEST_F(AudioSettingsTest, SoundOffSilencesEffectsAndLoopsButStopLoopingStillStops) {
    AudioUtils::StartLoopingSound(source, Clip("music"));
    EXPECT_TRUE(source->IsPlaying());
    MyAudioSettings::SetIsSoundOn(*world, false);
    // The default of -1 tells a stored 0 apart from a key that was not written at all.
    EXPECT_EQ(store.GetInt("sound", -1), 0);
    EXPECT_FALSE(MyAudioSettings::IsSoundOn(*world));

    AudioUtils::PlaySound(source, Clip("shutter"));
    AudioUtils::PlayRandomSound(source, {Clip("pop")});
    AudioUtils::StartLoopingSound(source, Clip("pop"));
    EXPECT_EQ(backend->Played().size(), 1u);  // only the loop started before the switch

    // Stopping has to work with the sound off, or a loop started before the switch would play on.
    AudioUtils::StopLooping(source);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->Loop());

    MyAudioSettings::SetIsSoundOn(*world, true);
    EXPECT_EQ(store.GetInt("sound", -1), 1);
    MyAudioSettings::SetIsMusicOn(*world, false);
    EXPECT_EQ(store.GetInt("music", -1), 0);
}

TEST_F(AudioSettingsTest, StoredZeroReadsOffAndLaterStoreChangesAreNotSeen) {
    store.SetInt("music", 0);
    // A nonzero value counts as on, so 7 reads as true just as 1 would, while the 0 above reads as
    // false.
    store.SetInt("sound", 7);
    MyAudioSettings::Load(*world);
    EXPECT_FALSE(MyAudioSettings::IsMusicOn(*world));
    EXPECT_TRUE(MyAudioSettings::IsSoundOn(*world));
    store.SetInt("sound", 0);
    // This second Load keeps the values of the first, so the sound stays on although the store now
    // holds 0.
    MyAudioSettings::Load(*world);
    EXPECT_TRUE(MyAudioSettings::IsSoundOn(*world));
}

TEST_F(AudioSettingsTest, RandomSoundPicksOnlyFromTheList) {
    // A fixed seed makes the sequence of picks below the same in each run.
    ListExtensions::Generator().seed(7);
    for (int i = 0; i < 5; ++i) {
        AudioUtils::PlayRandomSound(source, {Clip("pop")});
    }
    ASSERT_EQ(backend->Played().size(), 5u);
    for (const auto& record : backend->Played()) {
        EXPECT_EQ(record.clip, "Audio/pop");
    }
    std::set<std::string> seen;
    // With two clips and even picks, sixty draws leave one of them out with a chance of about 2 to
    // the power -59, so both names are expected in the set.
    for (int i = 0; i < 60; ++i) {
        AudioUtils::PlayRandomSound(source, {Clip("pop"), Clip("shutter")}, 0.25f);
    }
    // Starts at 5 to skip the plays of the first loop, which passed no volume of their own.
    for (std::size_t i = 5; i < backend->Played().size(); ++i) {
        seen.insert(backend->Played()[i].clip);
        EXPECT_EQ(backend->Played()[i].volume, 0.25f);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Audio/pop", "Audio/shutter"}));
    AudioUtils::PlayRandomSound(source, {});
    AudioUtils::PlaySound(nullptr, Clip("pop"));
    // 5 single-clip plays and 60 mixed ones make 65; the empty list and the null source add no
    // record and do not fail.
    EXPECT_EQ(backend->Played().size(), 65u);
}

TEST_F(AudioSettingsTest, MusicButtonTogglesItsOwnStoredFlag) {
    auto& music = world->CreateObject("BtnMusic").AddComponent<Music>();
    world->Step(0.1);
    EXPECT_TRUE(music.on);
    music.BtnSound();
    EXPECT_FALSE(music.on);
    EXPECT_EQ(store.GetInt("muz", -1), 0);
    EXPECT_TRUE(music.InvokeOperation("BtnSound", nullptr));  // as the button's binding calls it
    EXPECT_TRUE(music.on);
    EXPECT_EQ(store.GetInt("muz", -1), 1);
    EXPECT_FALSE(store.HasKey("music"));  // the switches are separate

    store.SetInt("muz", 0);
    // A button made after the change takes the stored 0, which shows that the flag carries over to
    // a new component.
    auto& later = world->CreateObject("BtnMusic2").AddComponent<Music>();
    world->Step(0.1);
    EXPECT_FALSE(later.on);
}

}  // namespace
