/*
 * Checks the audio mixing at two levels. The MixVoices tests call the bare mixing function on
 * hand-made voices, so they can read each voice's position and finished flag directly. The
 * AudioMixer tests go through the class that hands out handles, limits the number of voices and
 * drops those that have ended. Clips hold constant or ramp values, which lets the expected output
 * be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

// A constant clip makes each output frame a plain sum of values times volumes. The default rate
// equals the one in Settings, so at pitch 1 one clip sample fills one output frame.
AudioClipPtr ConstantClip(float value, size_t samples, int rate = 1000) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "constant";
    clip->sampleRate = rate;
    clip->samples.assign(samples, value);
    return clip;
}

// Sample i holds i / samples, so an output value tells which sample was played: in a 40-sample
// ramp, 0.5 is sample 20.
AudioClipPtr RampClip(size_t samples, int rate = 1000) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "ramp";
    clip->sampleRate = rate;
    for (size_t i = 0; i < samples; ++i) clip->samples.push_back(static_cast<float>(i) / samples);
    return clip;
}

// Voices made here all carry the same handle, which is fine because the MixVoices tests tell them
// apart by their index in the vector.
MixVoice Voice(AudioClipPtr clip, float volume = 1.f, float pitch = 1.f, bool loop = false) {
    MixVoice v;
    v.clip = std::move(clip);
    v.params.volume = volume;
    v.params.pitch = pitch;
    v.params.loop = loop;
    v.handle = 1;
    return v;
}

MixSettings Settings(int rate = 1000, int channels = 1) {
    MixSettings s;
    s.outputRate = rate;
    s.channels = channels;
    return s;
}

// Counts samples, which equals frames only for mono output. It measures how long a clip lasted
// only if the clip itself holds no zeros.
size_t NonZeroFrames(const std::vector<float>& out) {
    size_t n = 0;
    for (float v : out) n += v != 0.f;
    return n;
}

}  // namespace

TEST(MixVoices, TwoVoicesAddUpScaledByVolumeAndClampedToFullScale) {
    struct Case {
        float a, volumeA, b, volumeB, master, expected;
    };
    // Two of the rows traced: 0.4 + 0.4 at master 0.5 gives 0.4, and 0.8 + 0.8 gives 1.6, which is
    // held to 1. The negative row checks the lower limit in the same way.
    const Case cases[] = {
        {0.25f, 1.f, 0.5f, 1.f, 1.f, 0.75f}, {0.5f, 0.5f, 0.5f, 0.5f, 1.f, 0.5f},
        {0.5f, 1.f, -0.5f, 1.f, 1.f, 0.f},   {0.4f, 1.f, 0.4f, 1.f, 0.5f, 0.4f},
        {0.8f, 1.f, 0.8f, 1.f, 1.f, 1.f},    {-0.8f, 1.f, -0.8f, 1.f, 1.f, -1.f},
    };
    for (const Case& c : cases) {
        std::vector<MixVoice> voices = {Voice(ConstantClip(c.a, 100), c.volumeA),
                                        Voice(ConstantClip(c.b, 100), c.volumeB)};
        MixSettings s = Settings(1000, 2);
        s.masterVolume = c.master;
        // Two channels of 50 frames, filled with 99 so that a sample left unwritten, or added to
        // instead of overwritten, fails the comparison.
        std::vector<float> out(2 * 50, 99.f);
        MixVoices(voices, out, s);
        for (float v : out) ASSERT_FLOAT_EQ(v, c.expected) << c.a << " + " << c.b;
    }
}

TEST(MixVoices, PitchAndSampleRateSetHowLongAClipLasts) {
    struct Case {
        float pitch;
        int clipRate;
        size_t expectedFrames;
    };
    // A clip lasts samples / (pitch * clipRate / outputRate) frames. For 1000 samples, pitch 2
    // gives 500 frames, and so does a 2000 Hz clip played at 1000 Hz.
    const Case cases[] = {
        {1.f, 1000, 1000}, {2.f, 1000, 500}, {0.5f, 1000, 2000}, {1.f, 2000, 500}, {1.f, 500, 2000}};
    for (const Case& c : cases) {
        std::vector<MixVoice> voices = {Voice(ConstantClip(0.5f, 1000, c.clipRate), 1.f, c.pitch)};
        // Longer than the longest case of 2000 frames, so each voice runs out inside the buffer
        // and must be marked finished.
        std::vector<float> out(5000);
        MixVoices(voices, out, Settings(1000));
        EXPECT_EQ(NonZeroFrames(out), c.expectedFrames) << "pitch " << c.pitch << " rate " << c.clipRate;
        EXPECT_TRUE(voices[0].finished);
    }
}

TEST(MixVoices, LoopingVoiceRepeatsTheClipExactlyAndNeverFinishes) {
    std::vector<MixVoice> voices = {Voice(RampClip(40), 1.f, 1.f, true)};
    // 140 frames are three full passes of the 40-sample clip plus 20 more, so the voice stops
    // mid-clip and the next buffer has to resume at sample 20.
    std::vector<float> out(140);
    MixVoices(voices, out, Settings());
    for (size_t f = 0; f < out.size(); ++f) ASSERT_FLOAT_EQ(out[f], static_cast<float>(f % 40) / 40.f) << f;
    EXPECT_FALSE(voices[0].finished);
    // Continues across buffers from where it stopped.
    std::vector<float> more(10);
    MixVoices(voices, more, Settings());
    EXPECT_FLOAT_EQ(more[0], 20.f / 40.f);
}

// A muted voice keeps moving through its clip and comes back where it would have been, while a
// paused one resumes where it stopped. That is why 50 rendered frames leave the position at 50 in
// the first three cases and at 0 in the last.
TEST(MixVoices, MuteAndPauseGiveSilenceButOnlyPauseHoldsThePlace) {
    struct Case {
        const char* what;
        bool mixerMuted, paused, voiceMuted, masterZero;
        double expectedPosition;
    };
    const Case cases[] = {{"mixer muted", true, false, false, false, 50.0},
                          {"voice muted", false, false, true, false, 50.0},
                          {"master volume zero", false, false, false, true, 50.0},
                          {"paused", false, true, false, false, 0.0}};
    for (const Case& c : cases) {
        std::vector<MixVoice> voices = {Voice(ConstantClip(0.5f, 100))};
        voices[0].params.mute = c.voiceMuted;
        MixSettings s = Settings();
        s.muted = c.mixerMuted;
        s.paused = c.paused;
        s.masterVolume = c.masterZero ? 0.f : 1.f;
        // Starts at full scale, so silence has to be written into the buffer, not merely left
        // there.
        std::vector<float> out(50, 1.f);
        MixVoices(voices, out, s);
        EXPECT_EQ(NonZeroFrames(out), 0u) << c.what;
        EXPECT_DOUBLE_EQ(voices[0].position, c.expectedPosition) << c.what;
    }
}

TEST(MixVoices, AVoiceThatIgnoresThePausePlaysOnWhileTheOthersHoldTheirPlace) {
    struct Case {
        const char* what;
        bool paused, muted;
        float expected;
        double gamePosition;
    };
    // While playing, both voices sum to 0.5 + 0.25 = 0.75; paused, only the second is heard at
    // 0.25. The last row shows that ignoring the pause does not override the mute, yet that voice
    // still advances by 20 frames.
    const Case cases[] = {{"paused", true, false, 0.25f, 0.0},
                          {"playing", false, false, 0.75f, 20.0},
                          {"paused and muted", true, true, 0.f, 0.0}};
    for (const Case& c : cases) {
        std::vector<MixVoice> voices = {Voice(ConstantClip(0.5f, 100)), Voice(ConstantClip(0.25f, 100))};
        voices[1].params.ignorePause = true;
        MixSettings s = Settings();
        s.paused = c.paused;
        s.muted = c.muted;
        std::vector<float> out(20, 1.f);
        MixVoices(voices, out, s);
        for (float v : out) ASSERT_FLOAT_EQ(v, c.expected) << c.what;
        EXPECT_DOUBLE_EQ(voices[0].position, c.gamePosition) << c.what;
        EXPECT_DOUBLE_EQ(voices[1].position, 20.0) << c.what;
    }
}

TEST(MixVoices, AMutedVoiceLeavesTheOthersAudible) {
    std::vector<MixVoice> voices = {Voice(ConstantClip(0.5f, 100)), Voice(ConstantClip(0.25f, 100))};
    voices[0].params.mute = true;
    std::vector<float> out(10);
    MixVoices(voices, out, Settings());
    for (float v : out) EXPECT_FLOAT_EQ(v, 0.25f);
}

TEST(AudioMixer, HandlesStopTheirOwnVoiceAndAreNeverReused) {
    AudioMixer mixer(1000, 1);
    const VoiceHandle shortVoice = mixer.Play(ConstantClip(0.1f, 10), {});
    const VoiceHandle longVoice = mixer.Play(ConstantClip(0.2f, 1000), {});
    ASSERT_NE(shortVoice, kNoVoice);
    ASSERT_NE(shortVoice, longVoice);

    // Long enough to use up the 10-sample clip, but far short of the 1000-sample one.
    std::vector<float> out(20);
    mixer.Render(out);
    EXPECT_FALSE(mixer.IsPlaying(shortVoice));  // ran out
    EXPECT_TRUE(mixer.IsPlaying(longVoice));
    EXPECT_EQ(mixer.ActiveVoices(), 1);

    const VoiceHandle next = mixer.Play(ConstantClip(0.1f, 10), {});
    EXPECT_NE(next, shortVoice);
    EXPECT_FALSE(mixer.Stop(shortVoice));  // a stale handle touches nothing
    EXPECT_TRUE(mixer.IsPlaying(next));
    EXPECT_TRUE(mixer.Stop(longVoice));
    EXPECT_FALSE(mixer.IsPlaying(longVoice));
    mixer.Render(out);
    // Would be 0.3 if the stopped 0.2 voice were still mixed in.
    EXPECT_FLOAT_EQ(out[0], 0.1f);  // only the new voice is heard
}

// A null clip and a clip without samples are both refused at Play, so neither takes up a voice.
TEST(AudioMixer, EmptyClipStartsNothing) {
    AudioMixer mixer(1000, 1);
    EXPECT_EQ(mixer.Play(nullptr, {}), kNoVoice);
    EXPECT_EQ(mixer.Play(ConstantClip(0.5f, 0), {}), kNoVoice);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

// A higher priority number means less important. With two slots, a and b fill the mixer and the
// newcomer at 200 is turned away. The equal-priority c then replaces a, the older of the two, and
// the important d replaces b, leaving c and d.
TEST(AudioMixer, WhenFullTheOldestLeastImportantVoiceGivesWay) {
    AudioMixer mixer(1000, 1, 2);
    VoiceParams normal;
    VoiceParams unimportant;
    unimportant.priority = 200;
    VoiceParams important;
    important.priority = 0;

    const VoiceHandle a = mixer.Play(ConstantClip(0.1f, 100), normal);
    const VoiceHandle b = mixer.Play(ConstantClip(0.1f, 100), normal);
    EXPECT_EQ(mixer.Play(ConstantClip(0.1f, 100), unimportant), kNoVoice);
    const VoiceHandle c = mixer.Play(ConstantClip(0.1f, 100), normal);
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_TRUE(mixer.IsPlaying(b));
    const VoiceHandle d = mixer.Play(ConstantClip(0.1f, 100), important);
    EXPECT_FALSE(mixer.IsPlaying(b));
    EXPECT_TRUE(mixer.IsPlaying(c));
    EXPECT_TRUE(mixer.IsPlaying(d));
    EXPECT_EQ(mixer.ActiveVoices(), 2);
}

TEST(AudioMixer, OutOfRangeSettingsAreHeldToWhatTheMixerCanPlay) {
    struct Case {
        float volume, pitch;
        float expectedVolume, expectedPitch;
    };
    // Volume is held to 0..1 and pitch to 0..4. NaN compares false with everything, so a plain
    // clamp may let it through; here it must become the default of 1.
    const Case cases[] = {{2.f, 1.f, 1.f, 1.f},
                          {-1.f, -2.f, 0.f, 0.f},
                          {NAN, NAN, 1.f, 1.f},
                          {0.5f, 9.f, 0.5f, 4.f},
                          {0.3f, 1.2f, 0.3f, 1.2f}};
    for (const Case& c : cases) {
        VoiceParams p;
        p.volume = c.volume;
        p.pitch = c.pitch;
        const VoiceParams clean = SanitizeVoiceParams(p);
        EXPECT_FLOAT_EQ(clean.volume, c.expectedVolume);
        EXPECT_FLOAT_EQ(clean.pitch, c.expectedPitch);
    }
}

TEST(AudioMixer, ChangedPitchReachesARunningVoice) {
    AudioMixer mixer(1000, 1);
    const VoiceHandle v = mixer.Play(ConstantClip(0.5f, 100), {});
    std::vector<float> out(50);
    mixer.Render(out);
    // SetParams is given a whole set, so everything except the pitch is at its default, which
    // matches how the voice was started.
    VoiceParams faster;
    faster.pitch = 2.f;
    ASSERT_TRUE(mixer.SetParams(v, faster));
    // Five frames longer than the 25 needed, so the voice reaches its end within this render and
    // stops playing.
    std::vector<float> rest(30);
    mixer.Render(rest);
    EXPECT_EQ(NonZeroFrames(rest), 25u);  // the remaining 50 samples at double speed
    EXPECT_FALSE(mixer.IsPlaying(v));
}
