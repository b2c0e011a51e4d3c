/*
 * Renders a list of notes into one buffer of float samples. The buffer is sized from the latest
 * note end, the notes are added into it one after another, and the sum is then scaled to the
 * requested peak. WaveSample gives the raw shape at a phase and Envelope the level at a time
 * within the note.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float NoteFrequency(float semitonesFromA4) {
    return 440.f * std::pow(2.f, semitonesFromA4 / 12.f);
}

float WaveSample(Wave wave, double phase) {
    // Wraps the phase into one cycle, negative values too: -0.25 becomes 0.75.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
        case Wave::Triangle:
            return static_cast<float>(p < 0.25 ? 4.0 * p : p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0);
        case Wave::Square:
            return p < 0.5 ? 1.f : -1.f;
        case Wave::Saw:
            return static_cast<float>(2.0 * p - 1.0);
    }
    return 0.f;
}

namespace {

float Envelope(const SynthNote& n, float t) {
    float level = n.attack > 0.f ? std::min(t / n.attack, 1.f) : 1.f;
    if (n.decay > 0.f) level *= std::exp(-n.decay * t);
    const float left = n.duration - t;
    // With a release of 0.02 s, a sample 0.01 s before the end is halved.
    if (n.release > 0.f && left < n.release) level *= std::max(left, 0.f) / n.release;
    return level;
}

}  // namespace

AudioClip Synthesize(std::string name, std::span<const SynthNote> notes, int sampleRate, float peak) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate;
    float end = 0.f;
    for (const SynthNote& n : notes) end = std::max(end, n.start + n.duration);
    clip.samples.assign(static_cast<size_t>(std::ceil(end * static_cast<float>(sampleRate))), 0.f);

    const double dt = 1.0 / sampleRate;
    for (const SynthNote& n : notes) {
        const size_t first = static_cast<size_t>(std::max(n.start, 0.f) * static_cast<float>(sampleRate));
        const size_t count = static_cast<size_t>(n.duration * static_cast<float>(sampleRate));
        const double f0 = n.frequency;
        const double f1 = n.endFrequency > 0.f ? n.endFrequency : n.frequency;
        double phase = 0.0;
        // A start below 0 is moved to 0 but can still shorten the buffer, so the count alone could
        // run past its end.
        for (size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
            const float t = static_cast<float>(i * dt);
            // An exponential glide sounds even across octaves.
            const double freq = f0 * std::pow(f1 / f0, static_cast<double>(t) / n.duration);
            float v = WaveSample(n.wave, phase);
            if (n.overtone > 0.f) v += n.overtone * WaveSample(Wave::Sine, 2.0 * phase);
            clip.samples[first + i] += v * n.gain * Envelope(n, t);
            // The phase is accumulated because the frequency changes during a glide; freq * t
            // would bend the pitch wrongly.
            phase += freq * dt;
        }
    }

    float loudest = 0.f;
    for (float s : clip.samples) loudest = std::max(loudest, std::abs(s));
    // A silent or empty clip is left alone, as scaling it would divide by zero.
    if (loudest > 0.f) {
        const float scale = peak / loudest;
        for (float& s : clip.samples) s *= scale;
    }
    return clip;
}

}  // namespace engine
