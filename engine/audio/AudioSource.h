// One playable sound with its own settings, the way a component holds it:
// Play restarts it, and changes of volume, pitch, loop or mute reach the
// voice already playing. Playback goes through Audio::Device().
#pragma once
#include "engine/audio/Audio.h"

namespace engine {

class AudioSource {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClipPtr clip) : clip_(std::move(clip)) {}
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    AudioSource(AudioSource&& other) noexcept;
    AudioSource& operator=(AudioSource&& other) noexcept;

    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    const AudioClipPtr& clip() const { return clip_; }

    // Starts the clip from the beginning, stopping this source's earlier play.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void SetVolume(float volume);
    float volume() const { return params_.volume; }
    void SetPitch(float pitch);
    float pitch() const { return params_.pitch; }
    void SetLoop(bool loop);
    bool loop() const { return params_.loop; }
    void SetMute(bool mute);
    bool mute() const { return params_.mute; }
    // Keeps playing while the game's sound is paused.
    void SetIgnorePause(bool ignore);
    bool ignorePause() const { return params_.ignorePause; }
    // 0 most important .. 256 least; 128 unless set.
    void SetPriority(int priority);
    int priority() const { return params_.priority; }

    VoiceHandle voice() const { return voice_; }

private:
    void Push();

    AudioClipPtr clip_;
    VoiceParams params_;
    VoiceHandle voice_ = kNoVoice;
};

}  // namespace engine
