// The game's sound effects by id, the line-clear combo sounds by index and the
// music tracks, each entry played through an audio source of its own, plus the
// vibration on line clears. Effects follow the saved sound switch IS_SOUND,
// vibration the saved switch IS_VIBRATE. One instance lives with the
// project-wide objects and reaches its users by injection.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Behaviour.h"

enum class SoundId {
    Click = 0,
    Show = 1,
    Hide = 2,
    PickBlock = 3,
    NoMoreMove = 4,
    PutBlock = 5,
    WellDone = 6,
    Win = 7,
    Fail = 8,
    GetCoin = 9,
    Crystal = 10,
    MoveCrystal = 11,
};
inline constexpr int kSoundIdCount = 12;

// One configured sound effect or music track.
struct Sounds {
    SoundId name = SoundId::Click;
    float volume = 1.f;  // 0..1, applied to the source when it is made
    engine::AudioClipPtr clip;
    // Made for this entry when the controller is created; empty before.
    std::shared_ptr<engine::AudioSource> audio;
};

class SoundController : public engine::Behaviour {
public:
    static constexpr float kMinRandomPitch = 0.8f;
    static constexpr float kMaxRandomPitch = 1.2f;
    // Effects are the most important voices; music keeps the mixer's default.
    static constexpr int kEffectPriority = 1;
    static constexpr int kMusicPriority = 128;

    // Set in the scene. Look-ups by id take the first entry with that id.
    std::vector<Sounds> sounds;
    std::vector<Sounds> musics;
    // Index 0 for a single line clear, n-1 for an n-line combo.
    std::vector<std::shared_ptr<engine::AudioSource>> lstSoundCombo;

    // The bank clip that carries each id's sound ("Click" for Click, ...).
    static std::string ClipName(SoundId id);
    // One entry per id, in id order, with the bank's clip and volume 1.
    static std::vector<Sounds> SoundsFromBank(const engine::SoundBank& bank);
    // The bank's combo sounds, one source each, from one line upwards.
    static std::vector<std::shared_ptr<engine::AudioSource>> ComboSourcesFromBank(
        const engine::SoundBank& bank);

    // Makes the sources of `sounds` and `musics`.
    void Awake() override;

    // Plays the effect when the sound switch is on; with randomPitch it gets a
    // new pitch in [0.8, 1.2], which later plain plays of that source keep.
    void PlaySound(SoundId id, bool randomPitch);
    // Plays the combo sound at `index` when the sound switch is on. Combos
    // longer than the list play its last sound (and a negative index its first).
    void PlaySoundCombo(int index);
    bool IsSound() const;
    bool IsMusic() const { return true; }
    void StopSound(SoundId id);

    // Loops (or not) and plays the track; `volume` is kept in the track's
    // entry while the source plays on at the volume it was made with.
    void PlayMusic(SoundId id, bool loop, float volume);
    void StopMusic(SoundId id);
    // Mute flag of every effect source, or of every music source.
    void SoundUpdate(bool mute);
    void MusicUpdate(bool mute);
    void SettingSound() {}
    void SettingMusic() {}

    bool IsVibrate() const;
    // One short device vibration when the vibration switch is on.
    void Vibrate();

private:
    static Sounds* FindEntry(std::vector<Sounds>& list, SoundId id);
};
