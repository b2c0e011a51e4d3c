// An audio device whose voices live in an AudioMixer, guarded by a lock so
// that an audio thread may render while the game thread starts and stops voices.
#pragma once
#include <mutex>
#include <span>

#include "engine/audio/AudioDevice.h"

namespace engine {

class MixingAudioDevice : public AudioDevice {
public:
    MixingAudioDevice(int outputRate, int channels, int maxVoices = AudioMixer::kDefaultMaxVoices);

    VoiceHandle Play(AudioClipPtr clip, const VoiceParams& params) override;
    void Stop(VoiceHandle handle) override;
    void StopAll() override;
    bool IsPlaying(VoiceHandle handle) const override;
    bool SetVoiceParams(VoiceHandle handle, const VoiceParams& params) override;
    void SetMasterVolume(float volume) override;
    void SetMuted(bool muted) override;
    void SetPaused(bool paused) override;
    int OutputRate() const override { return outputRate_; }

    int Channels() const { return channels_; }
    int ActiveVoices() const;
    // Mixes the next out.size() / Channels() frames.
    void Render(std::span<float> out);

private:
    const int outputRate_;
    const int channels_;
    mutable std::mutex mutex_;
    AudioMixer mixer_;
};

}  // namespace engine
