/*
 * Adds a log of play requests to the ordinary mixer and moves time forward only when RenderSeconds
 * is called.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

NullAudioDevice::NullAudioDevice(int outputRate, int channels, int maxVoices)
    : MixingAudioDevice(outputRate, channels, maxVoices) {}

VoiceHandle NullAudioDevice::Play(AudioClipPtr clip, const VoiceParams& params) {
    // Read before the clip is moved away in the next call.
    std::string name = clip ? clip->name : std::string();
    const VoiceHandle handle = MixingAudioDevice::Play(std::move(clip), params);
    // Refused plays are recorded too, with kNoVoice as handle.
    plays_.push_back(PlayRecord{std::move(name), SanitizeVoiceParams(params), handle});
    return handle;
}

void NullAudioDevice::RenderSeconds(float seconds) {
    // Written as a negation so that NaN is turned away as well.
    if (!(seconds > 0.f)) return;
    // Rounds up, so even a tiny positive time renders one frame. The loop below splits 2500 frames
    // into 1024, 1024 and 452.
    size_t frames = static_cast<size_t>(std::ceil(static_cast<double>(seconds) * OutputRate()));
    constexpr size_t kChunk = 1024;
    scratch_.resize(kChunk * static_cast<size_t>(Channels()));
    while (frames > 0) {
        const size_t n = std::min(frames, kChunk);
        Render(std::span<float>(scratch_.data(), n * static_cast<size_t>(Channels())));
        frames -= n;
    }
}

}  // namespace engine
