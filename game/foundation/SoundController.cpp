/*
 * Finds the entry for an id in a list and drives the audio source that Awake made for it; an entry
 * still without a source is passed over silently. Combo sounds arrive as ready sources, so Awake
 * leaves them alone. The saved switches are read again on each effect, combo or vibration call, so
 * a changed setting counts from the next call, while starting music reads no switch.
 */
#include "game/foundation/SoundController.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "game/foundation/DBController.h"
#include "game/foundation/Vibration.h"

namespace {

// The saved switch through the data store; before the data store exists (or
// after it went) straight from the saved key, whose default is on.
bool ReadSwitch(SavedProperty<bool> DataStore::*property, const char* key) {
    engine::Ref<DBController> db = DBController::Instance();
    if (db != nullptr) return ((*db).*property).Get();
    return engine::PlayerPrefs::GetBool(key, true);
}

std::shared_ptr<engine::AudioSource> MakeSource(const Sounds& entry) {
    auto source = std::make_shared<engine::AudioSource>(entry.clip);
    source->SetVolume(entry.volume);
    return source;
}

}  // namespace

// The cast to size_t turns a negative id into a huge index, so the one bounds test covers both
// ends and gives an empty name.
std::string SoundController::ClipName(SoundId id) {
    const auto& names = engine::SoundBank::EffectNames();
    const auto index = static_cast<size_t>(id);
    return index < names.size() ? names[index] : std::string();
}

std::vector<Sounds> SoundController::SoundsFromBank(const engine::SoundBank& bank) {
    std::vector<Sounds> list;
    // Counts on the ids running from 0 to kSoundIdCount - 1 without gaps; a new id needs the count
    // raised too, or it gets no entry here.
    for (int i = 0; i < kSoundIdCount; ++i) {
        Sounds entry;
        entry.name = static_cast<SoundId>(i);
        entry.clip = bank.Find(ClipName(entry.name));
        list.push_back(std::move(entry));
    }
    return list;
}

std::vector<std::shared_ptr<engine::AudioSource>> SoundController::ComboSourcesFromBank(
    const engine::SoundBank& bank) {
    std::vector<std::shared_ptr<engine::AudioSource>> list;
    for (int i = 0; i < engine::SoundBank::kComboCount; ++i)
        list.push_back(std::make_shared<engine::AudioSource>(bank.Find(engine::SoundBank::ComboName(i))));
    return list;
}

void SoundController::Awake() {
    for (Sounds& entry : sounds) {
        entry.audio = MakeSource(entry);
        entry.audio->SetPriority(kEffectPriority);
    }
    for (Sounds& entry : musics) entry.audio = MakeSource(entry);
}

// Only the first entry with the id is tested, so one without a source hides a later duplicate. The
// pointer goes into the list and dies if the list reallocates.
Sounds* SoundController::FindEntry(std::vector<Sounds>& list, SoundId id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const Sounds& s) { return s.name == id; });
    return it != list.end() && it->audio ? &*it : nullptr;
}

bool SoundController::IsSound() const {
    return ReadSwitch(&DataStore::IS_SOUND, "IS_SOUND");
}

bool SoundController::IsVibrate() const {
    return ReadSwitch(&DataStore::IS_VIBRATE, "IS_VIBRATE");
}

void SoundController::PlaySound(SoundId id, bool randomPitch) {
    if (!IsSound()) return;
    Sounds* entry = FindEntry(sounds, id);
    if (!entry) return;
    if (randomPitch) {
        entry->audio->SetPriority(kEffectPriority);
        entry->audio->SetPitch(engine::Random::Range(kMinRandomPitch, kMaxRandomPitch));
    }
    entry->audio->Play();
}

void SoundController::PlaySoundCombo(int index) {
    // The empty test must come before the clamp, whose upper bound would otherwise be -1, below
    // its lower bound. With five sources, index 7 plays source 4 and index -1 plays source 0.
    if (!IsSound() || lstSoundCombo.empty()) return;
    const int last = static_cast<int>(lstSoundCombo.size()) - 1;
    const auto& source = lstSoundCombo[static_cast<size_t>(std::clamp(index, 0, last))];
    if (source) source->Play();
}

// Asks no switch, so an effect begun before the sound was turned off can still be stopped.
void SoundController::StopSound(SoundId id) {
    if (Sounds* entry = FindEntry(sounds, id)) entry->audio->Stop();
}

void SoundController::PlayMusic(SoundId id, bool loop, float volume) {
    Sounds* entry = FindEntry(musics, id);
    if (!entry) return;
    entry->audio->SetPriority(kMusicPriority);
    entry->audio->SetLoop(loop);
    entry->volume = volume;
    entry->audio->Play();
}

void SoundController::StopMusic(SoundId id) {
    if (Sounds* entry = FindEntry(musics, id)) entry->audio->Stop();
}

void SoundController::SoundUpdate(bool mute) {
    for (Sounds& entry : sounds)
        if (entry.audio) entry.audio->SetMute(mute);
}

void SoundController::MusicUpdate(bool mute) {
    for (Sounds& entry : musics)
        if (entry.audio) entry.audio->SetMute(mute);
}

void SoundController::Vibrate() {
    if (IsVibrate()) Vibration::Vibrate();
}
