// A silent audio device: voices run only when a test renders them by hand
// (RenderSeconds), and every Play is recorded so game code can be checked
// for what it would have played.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/MixingAudioDevice.h"

namespace engine {

struct PlayRecord {
    std::string clipName;
    VoiceParams params;
    VoiceHandle handle = kNoVoice;
};

class NullAudioDevice : public MixingAudioDevice {
public:
    explicit NullAudioDevice(int outputRate = 44100, int channels = 1,
                             int maxVoices = AudioMixer::kDefaultMaxVoices);

    VoiceHandle Play(AudioClipPtr clip, const VoiceParams& params) override;
    std::string Name() const override { return "null"; }

    // Advances every voice by that much output time (the mixed samples are dropped).
    void RenderSeconds(float seconds);

    const std::vector<PlayRecord>& Plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }

private:
    std::vector<PlayRecord> plays_;
    std::vector<float> scratch_;
};

}  // namespace engine
