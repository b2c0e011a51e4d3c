/*
 * Puts one mutex around the mixer: each call that reaches it, from the game or from the audio
 * callback, takes the lock first. The rate and channel count are const and are read without it.
 * The mutex is not recursive, so code that already holds it must go to mixer_ directly and not
 * through these methods.
 */
#include "engine/audio/MixingAudioDevice.h"

namespace engine {

MixingAudioDevice::MixingAudioDevice(int outputRate, int channels, int maxVoices)
    : outputRate_(outputRate), channels_(channels), mixer_(outputRate, channels, maxVoices) {}

VoiceHandle MixingAudioDevice::Play(AudioClipPtr clip, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    return mixer_.Play(std::move(clip), params);
}

void MixingAudioDevice::Stop(VoiceHandle handle) {
    std::lock_guard lock(mutex_);
    mixer_.Stop(handle);
}

void MixingAudioDevice::StopAll() {
    std::lock_guard lock(mutex_);
    // A block being mixed finishes first; the next one no longer contains these voices.
    mixer_.StopAll();
}

bool MixingAudioDevice::IsPlaying(VoiceHandle handle) const {
    std::lock_guard lock(mutex_);
    return mixer_.IsPlaying(handle);
}

bool MixingAudioDevice::SetVoiceParams(VoiceHandle handle, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    return mixer_.SetParams(handle, params);
}

void MixingAudioDevice::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    mixer_.SetMasterVolume(volume);
}

void MixingAudioDevice::SetMuted(bool muted) {
    std::lock_guard lock(mutex_);
    mixer_.SetMuted(muted);
}

void MixingAudioDevice::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    mixer_.SetPaused(paused);
}

int MixingAudioDevice::ActiveVoices() const {
    std::lock_guard lock(mutex_);
    return mixer_.ActiveVoices();
}

void MixingAudioDevice::Render(std::span<float> out) {
    // Held for the whole block, so a change of settings takes effect between blocks, never inside
    // one.
    std::lock_guard lock(mutex_);
    mixer_.Render(out);
}

}  // namespace engine
