/*
 * Builds the game's sound effects from short lists of notes and keeps the finished clips by name.
 * Tone and Glide fill in single notes, Make has Synthesize turn a list of them into a clip, and
 * Add stores it for Find. Clips are shared and const, so a voice can go on playing one whatever
 * happens to the bank.
 */
#include "engine/audio/SoundBank.h"

#include <initializer_list>

#include "engine/audio/Synth.h"

namespace engine {

namespace {

// Semitones from A4.
constexpr float kA3 = -12, kC4 = -9, kE4 = -5, kF4 = -4, kFs4 = -3, kG4 = -2, kA4 = 0, kC5 = 3, kE5 = 7,
                kG5 = 10, kB5 = 14, kC6 = 15, kE6 = 19, kG6 = 22, kC7 = 27;

// A note of steady pitch, given in semitones from A4 and converted by NoteFrequency; endFrequency
// keeps its default. A start earlier than the previous note's end makes the two overlap, as the
// arpeggios below do.
SynthNote Tone(float start, float duration, float semitone, Wave wave, float gain, float decay = 0.f,
               float overtone = 0.f) {
    SynthNote n;
    n.start = start;
    n.duration = duration;
    n.frequency = NoteFrequency(semitone);
    n.wave = wave;
    n.gain = gain;
    n.decay = decay;
    n.overtone = overtone;
    return n;
}

// A note that slides between two pitches, given directly in Hz. It sets no start, so the glides of
// one effect, like the two in PutBlock, begin together.
SynthNote Glide(float duration, float fromHz, float toHz, Wave wave, float gain, float decay = 0.f) {
    SynthNote n;
    n.duration = duration;
    n.frequency = fromHz;
    n.endFrequency = toHz;
    n.wave = wave;
    n.gain = gain;
    n.decay = decay;
    return n;
}

// The span only borrows the list's array, which lives until the calling expression ends; that is
// enough because the clip comes back with samples of its own. Effects that name no peak use 0.6.
AudioClip Make(std::string name, std::initializer_list<SynthNote> notes, int rate, float peak = 0.6f) {
    return Synthesize(std::move(name), std::span<const SynthNote>(notes.begin(), notes.size()), rate, peak);
}

}  // namespace

const std::vector<std::string>& SoundBank::EffectNames() {
    // Each name here has to match a clip made in CreateDefault, so a new effect needs an entry in
    // both places. The combos are left out; their names come from ComboName.
    static const std::vector<std::string> names = {"Click",      "Show",     "Hide",     "PickBlock",
                                                   "NoMoreMove", "PutBlock", "WellDone", "Win",
                                                   "Fail",       "GetCoin",  "Crystal",  "MoveCrystal"};
    return names;
}

std::string SoundBank::ComboName(int index) {
    // Indexes count from 0 and names from 1, so index 0 gives "Combo1".
    return "Combo" + std::to_string(index + 1);
}

// The given rate goes into each clip made here, which lets a bank built at the output's rate play
// at pitch 1 with a step of exactly one sample per frame.
SoundBank SoundBank::CreateDefault(int rate) {
    SoundBank bank;
    // A short bright tick.
    bank.Add(Make("Click", {Glide(0.045f, 1500.f, 1000.f, Wave::Sine, 1.f, 40.f)}, rate, 0.5f));
    // Popups: a soft rise to open, the same falling to close.
    bank.Add(Make("Show", {Glide(0.14f, 520.f, 880.f, Wave::Triangle, 1.f, 8.f)}, rate, 0.45f));
    bank.Add(Make("Hide", {Glide(0.14f, 880.f, 520.f, Wave::Triangle, 1.f, 8.f)}, rate, 0.45f));
    // A rising chirp of 80 ms, the counterpart to the falling knock of PutBlock.
    bank.Add(Make("PickBlock", {Glide(0.08f, 600.f, 900.f, Wave::Sine, 1.f, 20.f)}, rate, 0.5f));
    // A wooden knock: a falling low sine with a little body above it.
    bank.Add(Make("PutBlock",
                  {Glide(0.12f, 240.f, 130.f, Wave::Sine, 1.f, 18.f),
                   Glide(0.06f, 480.f, 300.f, Wave::Triangle, 0.3f, 30.f)},
                  rate, 0.7f));
    // Three falling minor notes: the board is stuck.
    bank.Add(Make(
        "NoMoreMove",
        {Tone(0.f, 0.22f, kE4, Wave::Triangle, 1.f, 4.f), Tone(0.2f, 0.22f, kC4, Wave::Triangle, 1.f, 4.f),
         Tone(0.4f, 0.4f, kA3, Wave::Triangle, 1.f, 3.f)},
        rate));
    // A quick rising major arpeggio.
    bank.Add(Make("WellDone",
                  {Tone(0.f, 0.14f, kC5, Wave::Triangle, 1.f, 6.f, 0.2f),
                   Tone(0.1f, 0.14f, kE5, Wave::Triangle, 1.f, 6.f, 0.2f),
                   Tone(0.2f, 0.14f, kG5, Wave::Triangle, 1.f, 6.f, 0.2f),
                   Tone(0.3f, 0.3f, kC6, Wave::Triangle, 1.f, 4.f, 0.2f)},
                  rate));
    // A fanfare: arpeggio up, then the full chord held.
    bank.Add(Make("Win",
                  {Tone(0.f, 0.15f, kC5, Wave::Triangle, 1.f, 3.f, 0.25f),
                   Tone(0.13f, 0.15f, kE5, Wave::Triangle, 1.f, 3.f, 0.25f),
                   Tone(0.26f, 0.15f, kG5, Wave::Triangle, 1.f, 3.f, 0.25f),
                   Tone(0.4f, 0.8f, kC5, Wave::Triangle, 0.6f, 2.f, 0.25f),
                   Tone(0.4f, 0.8f, kE5, Wave::Triangle, 0.6f, 2.f, 0.25f),
                   Tone(0.4f, 0.8f, kG5, Wave::Triangle, 0.6f, 2.f, 0.25f),
                   Tone(0.4f, 0.8f, kC6, Wave::Sine, 0.6f, 2.f)},
                  rate));
    // A slow chromatic fall.
    bank.Add(Make(
        "Fail",
        {Tone(0.f, 0.25f, kG4, Wave::Triangle, 1.f, 3.f), Tone(0.22f, 0.25f, kFs4, Wave::Triangle, 1.f, 3.f),
         Tone(0.44f, 0.25f, kF4, Wave::Triangle, 1.f, 3.f),
         Tone(0.66f, 0.5f, kE4, Wave::Triangle, 1.f, 2.5f)},
        rate));
    // The classic two-note coin.
    bank.Add(Make(
        "GetCoin",
        {Tone(0.f, 0.08f, kB5, Wave::Square, 0.35f, 0.f), Tone(0.07f, 0.25f, kE6, Wave::Square, 0.35f, 10.f)},
        rate, 0.35f));
    // A bell-like sparkle: three high partials ringing out.
    bank.Add(Make("Crystal",
                  {Tone(0.f, 0.4f, kG6, Wave::Sine, 1.f, 9.f), Tone(0.f, 0.4f, kC7, Wave::Sine, 0.6f, 11.f),
                   Tone(0.03f, 0.35f, kE6, Wave::Sine, 0.5f, 9.f)},
                  rate, 0.5f));
    // The same kind of rising glide as PickBlock, but shorter and higher, with a lower peak.
    bank.Add(Make("MoveCrystal", {Glide(0.07f, 1000.f, 1700.f, Wave::Sine, 1.f, 25.f)}, rate, 0.4f));

    // Combos climb two semitones a step from A4: a bigger clear rings higher.
    for (int i = 0; i < kComboCount; ++i) {
        // Semitones from A4, so the first combo starts at 0 and the fourth at 6.
        const float root = kA4 + 2.f * static_cast<float>(i);
        // A major chord spread upwards: root, +4, +7, with the octave joining softly on the last
        // note. For i = 1 that is 2, 6, 9 and 14 semitones. Each note starts before the one ahead
        // of it has ended, which ties them into one run.
        bank.Add(Make(ComboName(i),
                      {Tone(0.f, 0.12f, root, Wave::Triangle, 1.f, 6.f, 0.3f),
                       Tone(0.07f, 0.12f, root + 4.f, Wave::Triangle, 1.f, 6.f, 0.3f),
                       Tone(0.14f, 0.25f, root + 7.f, Wave::Triangle, 1.f, 5.f, 0.3f),
                       Tone(0.14f, 0.25f, root + 12.f, Wave::Sine, 0.4f, 5.f)},
                      rate, 0.55f));
    }
    return bank;
}

void SoundBank::Add(AudioClip clip) {
    // Copied out first because the clip, name included, is moved into the shared object in the
    // next statement, and the key must not be read from a moved-from string.
    std::string name = clip.name;
    // A clip with a name already in use takes the old one's place; voices still playing the old
    // clip keep it alive through their own pointer.
    clips_[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

AudioClipPtr SoundBank::Find(std::string_view name) const {
    auto it = clips_.find(name);
    // The null for an unknown name is what Audio::Play turns into a warning and kNoVoice.
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    // Copies the names, so the result stays usable when clips are added later.
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

}  // namespace engine
