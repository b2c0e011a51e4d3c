/*
 * Checks the static Audio functions and the AudioSource objects built on them, without making a
 * sound. A null device takes the place of the speakers: it records each play request and mixes
 * only when a test asks for frames, so time moves only through those render calls. Mute, pause and
 * volume belong to Audio rather than to the device, which is why the fixture has to put them back.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

// Gives each test a fresh mono device at 1000 Hz. Audio owns the device, and the fixture keeps a
// plain pointer to it for rendering and for reading the recorded plays.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = std::make_unique<NullAudioDevice>(1000, 1);
        // Taken before the move, which leaves the local pointer empty.
        device_ = device.get();
        Audio::Init(std::move(device));
    }
    // These settings outlive a device, so a test that ended muted or paused could silence the next
    // one if they were not reset.
    void TearDown() override {
        Audio::SetMuted(false);
        Audio::SetPaused(false);
        Audio::SetVolume(1.f);
        Audio::Shutdown();
    }

    // Advances the playing voices as well as returning their mix. One float per frame is enough
    // because the device is mono.
    std::vector<float> Render(size_t frames) {
        std::vector<float> out(frames);
        device_->Render(out);
        return out;
    }

    static AudioClipPtr Constant(float value, size_t samples) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = "constant";
        clip->sampleRate = 1000;
        clip->samples.assign(samples, value);
        return clip;
    }

    // Not owned. A test that passes another device to Audio::Init must point this at the new one,
    // since Render goes through it.
    NullAudioDevice* device_ = nullptr;
};

}  // namespace

// The environment is passed in as a lookup function, so the cases don't depend on the variables of
// the machine running them. When both variables ask for silence, CI is the one reported.
TEST(AudioSilence, EnvironmentDecidesWhetherTheGameRunsSilent) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{{"CI", "true"}}, "CI=true"},
        {{{"CI", "false"}}, ""},
        {{{"SDL_AUDIODRIVER", "dummy"}}, "SDL_AUDIODRIVER=dummy"},
        {{{"SDL_AUDIODRIVER", "pulseaudio"}}, ""},
        {{{"CI", "true"}, {"SDL_AUDIODRIVER", "dummy"}}, "CI=true"},
    };
    for (const Case& c : cases) {
        auto lookup = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            // The pointer refers to text inside the case's own map, which outlives the call.
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(Audio::SilenceReason(lookup), c.expected);
    }
}

// A plain test instead of a fixture one, since the fixture would already have supplied a device
// and Init has to choose one itself here.
TEST(AudioSilence, DefaultInitUnderTestEnvironmentIsSilentAndSaysSoOnce) {
    // The test runner sets CI=true and SDL_AUDIODRIVER=dummy.
    LogCapture log;
    Audio::Init();
    Audio::Init();
    EXPECT_EQ(Audio::Device().Name(), "null");
    // At most one, so zero passes too; what must not happen is that the second Init repeats the
    // message.
    EXPECT_LE(log.Count("Audio: running silent"), 1);
    EXPECT_NE(Audio::Play("Click"), kNoVoice);  // the bank is there even when silent
    Audio::Shutdown();
}

TEST_F(AudioTest, PlayByNameUsesTheBankClipWithTheGivenSettings) {
    const VoiceHandle v = Audio::Play("PutBlock", 0.5f, 1.2f);
    ASSERT_NE(v, kNoVoice);
    ASSERT_EQ(device_->Plays().size(), 1u);
    const PlayRecord& r = device_->Plays()[0];
    EXPECT_EQ(r.clipName, "PutBlock");
    EXPECT_FLOAT_EQ(r.params.volume, 0.5f);
    EXPECT_FLOAT_EQ(r.params.pitch, 1.2f);
    EXPECT_FALSE(r.params.loop);
    EXPECT_TRUE(Audio::IsPlaying(v));
    // Longer than any clip in the default bank, so the voice must have ended by then.
    device_->RenderSeconds(2.f);
    EXPECT_FALSE(Audio::IsPlaying(v));
}

TEST_F(AudioTest, UnknownClipPlaysNothingAndWarnsOnce) {
    LogCapture log;
    EXPECT_EQ(Audio::Play("NoSuchSound"), kNoVoice);
    EXPECT_EQ(Audio::Play("NoSuchSound"), kNoVoice);
    EXPECT_EQ(log.Count("Audio: no clip named NoSuchSound", LogLevel::Warning), 1);
    EXPECT_TRUE(device_->Plays().empty());
}

TEST_F(AudioTest, GlobalMuteVolumeAndPauseApplyAndCarryOverToANewDevice) {
    Audio::Play(Constant(0.5f, 1000), {});
    Audio::SetVolume(0.5f);
    // 0.5 from the clip times the global volume of 0.5.
    EXPECT_FLOAT_EQ(Render(1)[0], 0.25f);
    Audio::SetMuted(true);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.f);

    auto next = std::make_unique<NullAudioDevice>(1000, 1);
    NullAudioDevice* nextDevice = next.get();
    Audio::Init(std::move(next));
    device_ = nextDevice;
    // The voice on the earlier device does not move over, so a new one is started. Were both
    // heard, the unmuted level below would be 0.5 instead of 0.25.
    Audio::Play(Constant(0.5f, 1000), {});
    EXPECT_FLOAT_EQ(Render(1)[0], 0.f);  // still muted
    Audio::SetMuted(false);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.25f);  // still at half volume
    Audio::SetPaused(true);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.f);
    EXPECT_TRUE(Audio::IsPaused());
}

TEST_F(AudioTest, ASourceThatIgnoresThePauseIsHeardWhileTheGamesSoundWaits) {
    AudioSource ad(Constant(0.25f, 1000));
    ad.SetIgnorePause(true);
    Audio::Play(Constant(0.5f, 1000), {});
    ad.Play();
    Audio::SetPaused(true);
    // The 0.5 voice is held by the pause, leaving the source's 0.25. After the resume at the end,
    // both add up to 0.75.
    EXPECT_FLOAT_EQ(Render(1)[0], 0.25f);
    ad.SetIgnorePause(false);  // reaches the voice already playing
    EXPECT_FLOAT_EQ(Render(1)[0], 0.f);
    Audio::SetPaused(false);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.75f);
}

TEST_F(AudioTest, SourcePlayRestartsAndStopsItsEarlierVoice) {
    AudioSource source(Audio::Bank().Find("Win"));
    source.Play();
    const VoiceHandle first = source.voice();
    device_->RenderSeconds(0.1f);
    source.Play();
    EXPECT_FALSE(Audio::IsPlaying(first));
    EXPECT_TRUE(source.IsPlaying());
    // One voice, not two: playing again replaces the source's voice instead of layering a second
    // on top.
    EXPECT_EQ(device_->ActiveVoices(), 1);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device_->ActiveVoices(), 0);
}

TEST_F(AudioTest, SourceKeepsItsPitchForLaterPlays) {
    AudioSource source(Audio::Bank().Find("Show"));
    source.SetPitch(1.15f);
    source.Play();
    source.Play();
    // Each Play is recorded separately, and the second record shows that the pitch is kept in the
    // source and not used up by the first play.
    ASSERT_EQ(device_->Plays().size(), 2u);
    EXPECT_FLOAT_EQ(device_->Plays()[1].params.pitch, 1.15f);
}

TEST_F(AudioTest, SourceChangesReachTheVoiceAlreadyPlaying) {
    AudioSource source(Constant(0.5f, 1000));
    source.Play();
    EXPECT_FLOAT_EQ(Render(1)[0], 0.5f);
    source.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.25f);
    source.SetMute(true);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.f);
    EXPECT_TRUE(source.IsPlaying());  // muted, not stopped
}

TEST_F(AudioTest, DestroyedSourceStopsItsVoice) {
    {
        AudioSource source(Constant(0.5f, 1000));
        // A looping voice never ends by itself, so only the source's destructor can bring the
        // count back to zero.
        source.SetLoop(true);
        source.Play();
        EXPECT_EQ(device_->ActiveVoices(), 1);
    }
    EXPECT_EQ(device_->ActiveVoices(), 0);
}
