/*
 * Checks which clips the sound controller plays, and with which volume, pitch, priority and loop
 * setting, without real audio output. The fixture installs a null device that records each play; a
 * scene then creates the data store and the controller, and a configure function fills the
 * controller's lists. Tests call the controller and read the device's records back. Sound and
 * vibration switches come from the data controller, or straight from the saved preferences when
 * there is none. Vibration is observed through the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Harness.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/foundation/DBController.h"
#include "game/foundation/SoundController.h"

using engine::GameObject;
using engine::NullAudioDevice;

namespace {

using Configure = std::function<void(SoundController&)>;

// The default setup: effects and combo sources both come from the loaded audio bank.
void BankSounds(SoundController& c) {
    c.sounds = SoundController::SoundsFromBank(engine::Audio::Bank());
    c.lstSoundCombo = SoundController::ComboSourcesFromBank(engine::Audio::Bank());
}

// Counts log entries whose whole message is "Vibrate", the trace that a vibration leaves in these
// tests.
int Vibrations(const engine::LogCapture& log) {
    int count = 0;
    for (const auto& entry : log.Entries()) count += entry.message == "Vibrate";
    return count;
}

engine::AudioClipPtr Clip(const char* name) {
    return engine::Audio::Bank().Find(name);
}

class SoundControllerTest : public ::testing::Test {
protected:
    // The device goes in before a test body loads its scene, so the sources created there play on
    // it. The harness is a fixture member: it is built before SetUp and destroyed only after
    // TearDown.
    void SetUp() override { engine::Audio::Init(std::make_unique<NullAudioDevice>()); }
    void TearDown() override { engine::Audio::Shutdown(); }

    // A scene with the data store (unless told otherwise) and the controller,
    // whose lists `configure` fills as a scene builder would.
    SoundController& Load(const Configure& configure = BankSounds, bool withDataStore = true) {
        // The builder captures its arguments by value because it is kept and run later by the
        // scene load, not here.
        engine::SceneManager::RegisterScene(
            "SoundControllerTest", [configure, withDataStore](engine::Scene&) {
                // The data store is created ahead of the controller. With `withDataStore` false,
                // DBController has no instance and the switches must come from elsewhere.
                if (withDataStore) GameObject::Create("DB").AddComponent<DBController>();
                configure(GameObject::Create("Sound").AddComponent<SoundController>());
            });
        EXPECT_TRUE(harness.LoadScene("SoundControllerTest"));
        auto* controller = engine::FindObjectOfType<SoundController>();
        // EXPECT is used because the ASSERT macros return without a value and so do not fit a
        // function that returns a reference.
        EXPECT_NE(controller, nullptr);
        return *controller;
    }

    // The cast holds because SetUp installs exactly this type of device.
    NullAudioDevice& Device() { return static_cast<NullAudioDevice&>(engine::Audio::Device()); }
    // Names of the clips played since the last ClearPlays, oldest first. Stopped plays stay in the
    // list, so it tells what was started, not what is sounding now.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& play : Device().Plays()) names.push_back(play.clipName);
        return names;
    }

    engine::Harness harness;
};

TEST_F(SoundControllerTest, EachIdPlaysItsOwnClipAsAnImportantVoice) {
    struct Case {
        SoundId id;
        const char* clip;
    };
    const Case cases[] = {
        {SoundId::Click, "Click"},
        {SoundId::Show, "Show"},
        {SoundId::Hide, "Hide"},
        {SoundId::PickBlock, "PickBlock"},
        {SoundId::NoMoreMove, "NoMoreMove"},
        {SoundId::PutBlock, "PutBlock"},
        {SoundId::WellDone, "WellDone"},
        {SoundId::Win, "Win"},
        {SoundId::Fail, "Fail"},
        {SoundId::GetCoin, "GetCoin"},
        {SoundId::Crystal, "Crystal"},
        {SoundId::MoveCrystal, "MoveCrystal"},
    };
    SoundController& sound = Load();
    for (const Case& c : cases) {
        // Clearing the records makes Plays()[0] the play of the current case.
        Device().ClearPlays();
        sound.PlaySound(c.id, false);
        ASSERT_EQ(Played(), std::vector<std::string>{c.clip}) << c.clip;
        EXPECT_EQ(Device().Plays()[0].params.priority, SoundController::kEffectPriority) << c.clip;
        EXPECT_FLOAT_EQ(Device().Plays()[0].params.pitch, 1.f) << c.clip;
    }
}

TEST_F(SoundControllerTest, SoundSwitchOffSilencesEffectsAndCombosUntilSwitchedOnAgain) {
    SoundController& sound = Load();
    // Started while sound is still on, to show further down that the switch stops new plays but
    // leaves this one running.
    sound.PlaySound(SoundId::Crystal, false);
    DBController::Instance()->IS_SOUND = false;
    EXPECT_FALSE(sound.IsSound());
    for (int id = 0; id < kSoundIdCount; ++id) {
        sound.PlaySound(static_cast<SoundId>(id), false);
        sound.PlaySound(static_cast<SoundId>(id), true);
    }
    // Ten indexes go past the eight combo sounds of the bank, so the fallback to the last sound is
    // silenced too.
    for (int index = 0; index < 10; ++index) sound.PlaySoundCombo(index);
    EXPECT_EQ(Played(), std::vector<std::string>{"Crystal"});
    // Switching off does not cut what already plays.
    EXPECT_TRUE(engine::Audio::IsPlaying(Device().Plays()[0].handle));

    DBController::Instance()->IS_SOUND = true;
    sound.PlaySound(SoundId::Win, false);
    // Combo indexes count from 0, so index 2 gives Combo3.
    sound.PlaySoundCombo(2);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Crystal", "Win", "Combo3"}));
}

TEST_F(SoundControllerTest, WithoutTheDataStoreTheSavedSwitchesAreReadDirectly) {
    struct Case {
        const char* name;
        std::function<void()> save;
        bool sound;
        bool vibrate;
    };
    // With nothing saved both switches count as on, and saving one as off must leave the other
    // alone.
    const Case cases[] = {
        {"nothing saved", [] {}, true, true},
        {"sound off", [] { engine::PlayerPrefs::SetBool("IS_SOUND", false); }, false, true},
        {"vibration off", [] { engine::PlayerPrefs::SetBool("IS_VIBRATE", false); }, true, false},
    };
    // One controller serves all the cases, so the saved switches have to be read at each call;
    // values kept from the start would fail the later cases.
    SoundController& sound = Load(BankSounds, /*withDataStore=*/false);
    for (const Case& c : cases) {
        // Removes what the case before saved, so that each case starts from the defaults.
        engine::PlayerPrefs::DeleteAll();
        c.save();
        Device().ClearPlays();
        engine::LogCapture log;
        sound.PlaySound(SoundId::Click, false);
        sound.Vibrate();
        EXPECT_EQ(Played().size(), c.sound ? 1u : 0u) << c.name;
        EXPECT_EQ(Vibrations(log), c.vibrate ? 1 : 0) << c.name;
    }
}

TEST_F(SoundControllerTest, RandomPitchStaysInRangeAndLaterPlainPlaysKeepIt) {
    // A fixed seed makes the 300 draws the same in each run, so the coverage checks below cannot
    // fail by chance. The scope puts the seeded source in place until the test ends.
    engine::SeededRandom seeded(20261230);
    engine::ScopedRandomSource scope(seeded);
    SoundController& sound = Load();

    sound.PlaySound(SoundId::Show, false);
    // The starting values lie on the wrong side of the range, so the first draw replaces both.
    float low = 2.f, high = 0.f;
    for (int i = 0; i < 300; ++i) sound.PlaySound(SoundId::Show, true);
    const auto& plays = Device().Plays();
    // One plain play and 300 random ones; the loop below starts at 1 to leave out the plain one.
    ASSERT_EQ(plays.size(), 301u);
    EXPECT_FLOAT_EQ(plays[0].params.pitch, 1.f) << "no pitch change before the first random play";
    for (size_t i = 1; i < plays.size(); ++i) {
        low = std::min(low, plays[i].params.pitch);
        high = std::max(high, plays[i].params.pitch);
        EXPECT_EQ(plays[i].params.priority, SoundController::kEffectPriority);
    }
    EXPECT_GE(low, 0.8f);
    EXPECT_LE(high, 1.2f);
    EXPECT_LT(low, 0.85f) << "the draw should cover the range";
    EXPECT_GT(high, 1.15f) << "the draw should cover the range";

    // A plain play does not set the pitch back, so Show keeps the pitch of its last random play.
    // The value is copied before the two further plays, which land at indexes 301 and 302.
    const float last = plays.back().params.pitch;
    sound.PlaySound(SoundId::Show, false);
    sound.PlaySound(SoundId::Hide, false);
    EXPECT_FLOAT_EQ(Device().Plays()[301].params.pitch, last);
    EXPECT_FLOAT_EQ(Device().Plays()[302].params.pitch, 1.f) << "each id has its own source";
}

TEST_F(SoundControllerTest, ComboIndexPastTheListPlaysItsLastSound) {
    struct Case {
        int index;
        const char* clip;
    };
    // The index is clamped to the eight sounds, 0 to 7: both 8 and 42 end at index 7, which is
    // Combo8, and -1 ends at 0, which is Combo1.
    const Case cases[] = {
        {0, "Combo1"}, {1, "Combo2"}, {7, "Combo8"}, {8, "Combo8"}, {42, "Combo8"}, {-1, "Combo1"},
    };
    SoundController& sound = Load();
    ASSERT_EQ(sound.lstSoundCombo.size(), 8u);
    for (const Case& c : cases) {
        Device().ClearPlays();
        sound.PlaySoundCombo(c.index);
        EXPECT_EQ(Played(), std::vector<std::string>{c.clip}) << "index " << c.index;
    }
}

TEST_F(SoundControllerTest, EmptyComboListAndUnsetSourcesPlayNothing) {
    // The only entry has an id but neither a clip nor a source, as when a scene leaves its fields
    // unset.
    SoundController& sound = Load([](SoundController& c) {
        c.sounds = {Sounds{SoundId::Click, 1.f, nullptr, nullptr}};
    });
    engine::LogCapture log;
    sound.PlaySoundCombo(0);
    sound.PlaySound(SoundId::Click, true);  // entry without a clip
    sound.PlaySound(SoundId::Win, true);    // no entry at all
    sound.StopSound(SoundId::Win);
    // The list now holds one null source. Index 3 is clamped to it, so the null itself is reached
    // and has to be skipped.
    sound.lstSoundCombo.push_back(nullptr);
    sound.PlaySoundCombo(3);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(log.Count("", engine::LogLevel::Error), 0);
}

TEST_F(SoundControllerTest, FirstEntryOfAnIdWinsAndKeepsItsVolume) {
    SoundController& sound = Load([](SoundController& c) {
        // Hide stands first, so the lookup must go by id and not by position. The first Click
        // entry carries another clip and volume 0.4, which makes it plain which of the two entries
        // answered.
        c.sounds = {
            Sounds{SoundId::Hide, 1.f, Clip("Hide"), nullptr},
            Sounds{SoundId::Click, 0.4f, Clip("PutBlock"), nullptr},
            Sounds{SoundId::Click, 1.f, Clip("Click"), nullptr},
        };
    });
    sound.PlaySound(SoundId::Click, false);
    // The second play asks for a random pitch, which must leave the entry's volume alone.
    sound.PlaySound(SoundId::Click, true);
    ASSERT_EQ(Played(), (std::vector<std::string>{"PutBlock", "PutBlock"}));
    EXPECT_FLOAT_EQ(Device().Plays()[0].params.volume, 0.4f);
    EXPECT_FLOAT_EQ(Device().Plays()[1].params.volume, 0.4f);
}

TEST_F(SoundControllerTest, PlayingAgainRestartsAndStopSoundEndsTheVoice) {
    SoundController& sound = Load();
    sound.PlaySound(SoundId::Win, false);
    // The handle names one voice, not the clip, so the two plays of Win can be told apart.
    const auto first = Device().Plays()[0].handle;
    sound.PlaySound(SoundId::Win, false);
    const auto second = Device().Plays()[1].handle;
    // An id has one source, and playing it again ends the voice it had before starting the new
    // one.
    EXPECT_FALSE(engine::Audio::IsPlaying(first));
    EXPECT_TRUE(engine::Audio::IsPlaying(second));
    sound.StopSound(SoundId::Win);
    EXPECT_FALSE(engine::Audio::IsPlaying(second));
}

TEST_F(SoundControllerTest, MusicLoopsAtItsCreationVolumeAndMutesApartFromEffects) {
    SoundController& sound = Load([](SoundController& c) {
        BankSounds(c);
        // Win is now both an effect and a music track. The two lists are separate, so the music
        // calls below must not touch the effect of the same id.
        c.musics = {Sounds{SoundId::Win, 0.5f, Clip("Win"), nullptr}};
    });
    EXPECT_TRUE(sound.IsMusic());
    sound.PlayMusic(SoundId::Win, true, 0.9f);
    ASSERT_EQ(Played(), std::vector<std::string>{"Win"});
    // The record is copied because its handle is needed again after further calls.
    const engine::PlayRecord music = Device().Plays()[0];
    EXPECT_TRUE(music.params.loop);
    EXPECT_EQ(music.params.priority, SoundController::kMusicPriority);
    // The source got its volume of 0.5 when it was created. PlayMusic writes 0.9 into the entry,
    // but the voice it starts still plays at 0.5.
    EXPECT_FLOAT_EQ(music.params.volume, 0.5f);
    EXPECT_FLOAT_EQ(sound.musics[0].volume, 0.9f);

    // The argument means mute, not on: true silences the effects and leaves the music audible, and
    // MusicUpdate does the same for the music alone.
    sound.SoundUpdate(true);
    EXPECT_FALSE(sound.musics[0].audio->mute());
    for (const Sounds& s : sound.sounds) EXPECT_TRUE(s.audio->mute());
    sound.MusicUpdate(true);
    EXPECT_TRUE(sound.musics[0].audio->mute());

    sound.StopMusic(SoundId::Win);
    EXPECT_FALSE(engine::Audio::IsPlaying(music.handle));
    // Click exists among the effects but not in the music list, so nothing starts and the count
    // stays at 1.
    sound.PlayMusic(SoundId::Click, false, 1.f);  // not a music track
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(SoundControllerTest, VibratesOnlyWhenItsSwitchIsOn) {
    struct Case {
        bool vibrate;
        bool sound;
        int vibrations;
    };
    // All four combinations of the two switches: the result follows the vibration switch and
    // ignores the sound switch.
    const Case cases[] = {{true, true, 1}, {true, false, 1}, {false, true, 0}, {false, false, 0}};
    SoundController& sound = Load();
    for (const Case& c : cases) {
        DBController::Instance()->IS_VIBRATE = c.vibrate;
        DBController::Instance()->IS_SOUND = c.sound;
        // A new capture for each case starts its count at zero.
        engine::LogCapture log;
        sound.Vibrate();
        EXPECT_EQ(Vibrations(log), c.vibrations) << "vibrate " << c.vibrate << " sound " << c.sound;
        EXPECT_EQ(sound.IsVibrate(), c.vibrate);
    }
    EXPECT_TRUE(Played().empty()) << "vibration plays no sound";
}

}  // namespace
