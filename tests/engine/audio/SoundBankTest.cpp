/*
 * Checks the built-in sound effects and the synthesizer functions that make such clips. The bank
 * tests look at the finished samples for length, loudness, quiet ends and rising combo pitch. The
 * synthesizer tests compare waveforms, note frequencies and one plain tone with values known in
 * advance. Pitch is estimated by counting sign changes, so the pitch checks allow a margin.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"

using namespace engine;

namespace {

// Built on first use and then shared by the tests, which is fine because it is const; the test
// that adds clips makes its own bank.
const SoundBank& Bank() {
    static const SoundBank bank = SoundBank::CreateDefault(22050);
    return bank;
}

// Zero crossings per second over the opening of a clip: a rough pitch.
float OpeningPitch(const AudioClip& clip, float seconds) {
    // The window should fit inside the clip: the count stops at the clip's end, but the result is
    // still divided by the full number of seconds.
    const size_t n = std::min(clip.samples.size(), static_cast<size_t>(seconds * clip.sampleRate));
    int crossings = 0;
    for (size_t i = 1; i < n; ++i) crossings += (clip.samples[i - 1] < 0.f) != (clip.samples[i] < 0.f);
    // A simple wave changes sign twice per cycle. At 440 Hz, 0.4 seconds hold about 352 changes,
    // and 352 / 2 / 0.4 gives 440 again.
    return crossings / 2.f / seconds;
}

}  // namespace

TEST(SoundBank, HoldsEveryEffectAndComboAsAShortClickFreeClip) {
    std::vector<std::string> names = SoundBank::EffectNames();
    ASSERT_EQ(names.size(), 12u);
    for (int i = 0; i < SoundBank::kComboCount; ++i) names.push_back(SoundBank::ComboName(i));
    for (const std::string& name : names) {
        AudioClipPtr clip = Bank().Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_GT(clip->Length(), 0.03f) << name;
        EXPECT_LT(clip->Length(), 2.f) << name;
        float peak = 0.f;
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.2f) << name;
        EXPECT_LE(peak, 0.8f) << name;  // headroom for a few sounds at once
        // Starting or stopping on a non-zero sample is heard as a click.
        EXPECT_LT(std::abs(clip->samples.front()), 0.05f) << name;
        EXPECT_LT(std::abs(clip->samples.back()), 0.05f) << name;
    }
    // Also catches a clip that is in the bank but missing from the two name lists.
    EXPECT_EQ(Bank().Size(), names.size());
}

TEST(SoundBank, CombosRiseInPitchWithTheNumberOfLines) {
    EXPECT_EQ(SoundBank::ComboName(0), "Combo1");
    float previous = 0.f;
    for (int i = 0; i < SoundBank::kComboCount; ++i) {
        const float pitch = OpeningPitch(*Bank().Find(SoundBank::ComboName(i)), 0.06f);
        // Each step must rise by more than 5%, a little less than a semitone (about 5.9%). The
        // first combo only has to be above zero.
        EXPECT_GT(pitch, previous * 1.05f) << SoundBank::ComboName(i);
        previous = pitch;
    }
}

TEST(SoundBank, UnknownNameFindsNothingAndAddReplaces) {
    SoundBank bank;
    EXPECT_EQ(bank.Find("Click"), nullptr);
    bank.Add(AudioClip{"Click", 1000, {0.1f}});
    bank.Add(AudioClip{"Click", 1000, {0.2f, 0.2f}});
    ASSERT_NE(bank.Find("Click"), nullptr);
    // The two clips differ in length, so a size of 2 shows that the later one replaced the
    // earlier.
    EXPECT_EQ(bank.Find("Click")->samples.size(), 2u);
    EXPECT_EQ(bank.Size(), 1u);
}

TEST(Synth, WaveformsHitTheirKnownPoints) {
    struct Case {
        Wave wave;
        double phase;
        float expected;
    };
    // Phase counts whole cycles, and only its fraction matters: 1.75 falls on the same point as
    // 0.75, the triangle's lowest.
    const Case cases[] = {
        {Wave::Sine, 0.25, 1.f},    {Wave::Sine, 0.75, -1.f},     {Wave::Triangle, 0.25, 1.f},
        {Wave::Triangle, 0.5, 0.f}, {Wave::Triangle, 1.75, -1.f}, {Wave::Square, 0.1, 1.f},
        {Wave::Square, 0.6, -1.f},  {Wave::Saw, 0.0, -1.f},       {Wave::Saw, 0.5, 0.f}};
    for (const Case& c : cases) EXPECT_NEAR(WaveSample(c.wave, c.phase), c.expected, 1e-5) << c.phase;
    // The argument is in semitones from A at 440 Hz: 12 up is an octave, 880 Hz, and 3 up is the C
    // at 523.25 Hz.
    EXPECT_NEAR(NoteFrequency(12.f), 880.f, 1e-3);
    EXPECT_NEAR(NoteFrequency(3.f), 523.25f, 0.01);
}

TEST(Synth, ToneHasTheRequestedPitchLengthAndPeak) {
    SynthNote note;
    note.duration = 0.5f;
    note.frequency = 440.f;
    const SynthNote notes[] = {note};
    const AudioClip clip = Synthesize("a", notes, 44100, 0.5f);
    EXPECT_EQ(clip.samples.size(), 22050u);
    // One sign change more or less moves this estimate by 1.25 Hz, so the margin of 5 allows for
    // about four.
    EXPECT_NEAR(OpeningPitch(clip, 0.4f), 440.f, 5.f);
    float peak = 0.f;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    EXPECT_FLOAT_EQ(peak, 0.5f);
}
