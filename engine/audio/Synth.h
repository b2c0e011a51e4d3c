// A tiny additive synthesiser for the game's effects: notes of a simple
// waveform with a pitch glide and a click-free envelope, summed into a clip.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw };

struct SynthNote {
    float start = 0.f;      // seconds from the clip's start
    float duration = 0.1f;  // seconds
    float frequency = 440.f;
    float endFrequency = 0.f;  // glide target; 0 keeps the frequency
    Wave wave = Wave::Sine;
    float gain = 1.f;
    float attack = 0.005f;  // seconds to full level
    float decay = 0.f;      // exponential fall per second (0 holds the level)
    float release = 0.02f;  // seconds of fade before the note ends
    float overtone = 0.f;   // level of an added sine an octave up, for a brighter tone
};

// The frequency of a note `semitones` away from A4 (440 Hz).
float NoteFrequency(float semitonesFromA4);

// One period-normalised waveform sample; phase in cycles.
float WaveSample(Wave wave, double phase);

// Renders the notes into a clip whose loudest sample is `peak`; the clip lasts
// until the last note ends.
AudioClip Synthesize(std::string name, std::span<const SynthNote> notes, int sampleRate = 44100,
                     float peak = 0.6f);

}  // namespace engine
