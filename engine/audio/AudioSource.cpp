/*
 * Ties at most one voice to the life of an object. Setters store a value and then call Push, which
 * forwards the whole set to a voice already started; Play hands over the same set, so settings
 * made beforehand count too.
 */
#include "engine/audio/AudioSource.h"

#include <utility>

namespace engine {

AudioSource::~AudioSource() {
    Stop();
}

// The handle is taken out of the source object, whose destructor would otherwise stop the voice
// that has just moved.
AudioSource::AudioSource(AudioSource&& other) noexcept
    : clip_(std::move(other.clip_)), params_(other.params_), voice_(std::exchange(other.voice_, kNoVoice)) {}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
    if (this != &other) {
        // Must come before voice_ is overwritten, or a looping voice would play on with nobody
        // holding its handle.
        Stop();
        clip_ = std::move(other.clip_);
        params_ = other.params_;
        voice_ = std::exchange(other.voice_, kNoVoice);
    }
    return *this;
}

void AudioSource::Play() {
    Stop();
    voice_ = Audio::Play(clip_, params_);
}

void AudioSource::Stop() {
    if (voice_ != kNoVoice) Audio::Stop(voice_);
    voice_ = kNoVoice;
}

bool AudioSource::IsPlaying() const {
    // The device has to be asked, because voice_ keeps its value when a clip ends by itself.
    return voice_ != kNoVoice && Audio::IsPlaying(voice_);
}

void AudioSource::Push() {
    // Cleaning the stored copy keeps the getters in step with the mixer: after SetPitch(9) pitch()
    // returns 4.
    params_ = SanitizeVoiceParams(params_);
    if (voice_ != kNoVoice) Audio::Device().SetVoiceParams(voice_, params_);
}

void AudioSource::SetVolume(float volume) {
    params_.volume = volume;
    Push();
}

void AudioSource::SetPitch(float pitch) {
    params_.pitch = pitch;
    Push();
}

void AudioSource::SetLoop(bool loop) {
    params_.loop = loop;
    Push();
}

void AudioSource::SetMute(bool mute) {
    params_.mute = mute;
    Push();
}

void AudioSource::SetIgnorePause(bool ignore) {
    params_.ignorePause = ignore;
    Push();
}

void AudioSource::SetPriority(int priority) {
    params_.priority = priority;
    Push();
}

}  // namespace engine
