// Where sound goes: an output that plays clips as voices. The SDL backend
// plays through the sound card; the null backend is silent and is driven by
// hand in tests.
#pragma once
#include <string>

#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual VoiceHandle Play(AudioClipPtr clip, const VoiceParams& params) = 0;
    virtual void Stop(VoiceHandle handle) = 0;
    virtual void StopAll() = 0;
    virtual bool IsPlaying(VoiceHandle handle) const = 0;
    // Changes a voice while it plays (volume, pitch, loop, mute); false once it ended.
    virtual bool SetVoiceParams(VoiceHandle handle, const VoiceParams& params) = 0;

    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetMuted(bool muted) = 0;
    // Holds every voice in place and silences it, like a paused game; a voice
    // started with ignorePause plays on.
    virtual void SetPaused(bool paused) = 0;

    virtual int OutputRate() const = 0;
    // "sdl" or "null".
    virtual std::string Name() const = 0;
};

}  // namespace engine
