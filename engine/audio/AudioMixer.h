// The software mixer behind every audio backend: a set of voices (clip,
// volume, pitch, loop, mute, priority) summed into an interleaved float
// buffer. It has no locking of its own; the device that owns it serialises
// calls from the game thread and the audio thread.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Names one started voice; never reused during a run. 0 is "no voice".
using VoiceHandle = uint32_t;
inline constexpr VoiceHandle kNoVoice = 0;

struct VoiceParams {
    float volume = 1.f;  // 0..1
    float pitch = 1.f;   // playback speed; 2 plays an octave up in half the time
    bool loop = false;
    bool mute = false;  // a muted voice keeps running, silently
    // Plays on while the output is paused (an ad's own sound while the game's
    // sound waits); mute and master volume still apply.
    bool ignorePause = false;
    // 0 is the most important, 256 the least; decides which voice gives way
    // when every voice slot is in use.
    int priority = 128;
};

struct MixVoice {
    AudioClipPtr clip;
    VoiceParams params;
    double position = 0.0;  // in clip samples
    bool finished = false;
    VoiceHandle handle = kNoVoice;
};

struct MixSettings {
    int outputRate = 44100;
    int channels = 2;
    float masterVolume = 1.f;
    bool muted = false;   // silence, voices still advance
    bool paused = false;  // voices hold their place in silence, unless they ignore the pause
};

// Overwrites `out` (interleaved frames of `settings.channels` samples) with
// the sum of the voices, clamped to [-1, 1], and advances each voice. A voice
// that runs past its clip's end without looping is marked finished. While
// paused only the voices that ignore the pause sound and advance.
void MixVoices(std::span<MixVoice> voices, std::span<float> out, const MixSettings& settings);

class AudioMixer {
public:
    static constexpr int kDefaultMaxVoices = 32;

    AudioMixer(int outputRate, int channels, int maxVoices = kDefaultMaxVoices);

    // Starts a voice; returns kNoVoice for an empty clip or when every slot is
    // held by a more important voice. Otherwise, with every slot in use, the
    // least important voice gives way, the oldest of them first.
    VoiceHandle Play(AudioClipPtr clip, const VoiceParams& params);
    bool Stop(VoiceHandle handle);
    void StopAll();
    bool IsPlaying(VoiceHandle handle) const;
    // Changes a running voice; false when the handle no longer plays.
    bool SetParams(VoiceHandle handle, const VoiceParams& params);
    const VoiceParams* Params(VoiceHandle handle) const;

    void SetMasterVolume(float volume);
    float MasterVolume() const { return settings_.masterVolume; }
    void SetMuted(bool muted) { settings_.muted = muted; }
    bool IsMuted() const { return settings_.muted; }
    void SetPaused(bool paused) { settings_.paused = paused; }
    bool IsPaused() const { return settings_.paused; }

    // Mixes out.size() / channels frames and drops the voices that finished.
    void Render(std::span<float> out);

    int ActiveVoices() const { return static_cast<int>(voices_.size()); }
    int OutputRate() const { return settings_.outputRate; }
    int Channels() const { return settings_.channels; }

private:
    MixVoice* Find(VoiceHandle handle);
    const MixVoice* Find(VoiceHandle handle) const;

    MixSettings settings_;
    int maxVoices_;
    std::vector<MixVoice> voices_;
    VoiceHandle nextHandle_ = 1;
};

// Keeps caller-supplied values in the range the mixer can honour: volume in
// [0, 1], pitch in [0, 4] (0 holds the voice still), NaN read as the default.
VoiceParams SanitizeVoiceParams(VoiceParams params);

}  // namespace engine
