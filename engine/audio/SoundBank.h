// The game's sound effects, synthesised at start-up and found by name, so the
// game ships no audio files. Names: "Click", "Show", "Hide", "PickBlock",
// "NoMoreMove", "PutBlock", "WellDone", "Win", "Fail", "GetCoin", "Crystal",
// "MoveCrystal", and the line-clear combo sounds "Combo1".."Combo8", each a
// step higher than the one before.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class SoundBank {
public:
    static constexpr int kComboCount = 8;

    // The effects named above, synthesised at that rate.
    static SoundBank CreateDefault(int sampleRate = 44100);

    // Names of the twelve effects, in the order of the game's sound ids.
    static const std::vector<std::string>& EffectNames();
    // "Combo1" for index 0 (one line cleared) up to "Combo8".
    static std::string ComboName(int index);

    // Adds or replaces a clip under its name.
    void Add(AudioClip clip);
    // nullptr when no clip has that name.
    AudioClipPtr Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;
    size_t Size() const { return clips_.size(); }

private:
    std::map<std::string, AudioClipPtr, std::less<>> clips_;
};

}  // namespace engine
