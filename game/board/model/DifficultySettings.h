// The difficulty tables: for each difficulty level, the weight of each tray
// generation rule. Loaded from assets/Data/Difficulty/*.json; a broken file
// falls back to the built-in table so that a tray can always be made.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Random.h"

// Values are those written in the data; any other value is kept as is and
// runs rule 5 without a log line.
enum class WeightName : int {
    Rule1_AllShapeClearable = 1,
    Rule2_ThreeShapeFittest = 2,
    Rule3_AllShapePlacableNonOverlapping = 3,
    Rule4_AllShapeClearableInSequence = 4,
    Rule5_AllShapeClearableNonOverlapping = 5,
    Rule6_AllShapePlacable = 6,
    Rule7_TwoShapeNonPlacableOneClearable = 7,
    Rule8_OneShapePlacableTwoRandom = 8,
};

// "Rule1_AllShapeClearable" ...; empty for a value outside 1..8.
std::string_view WeightNameText(WeightName name);
std::optional<WeightName> WeightNameFromText(std::string_view text);

struct DifficultySettings {
    struct Weight {
        WeightName name = WeightName::Rule5_AllShapeClearableNonOverlapping;
        float value = 0.f;
    };
    struct Difficulty {
        std::string name;
        std::vector<Weight> weights;
    };

    std::vector<Difficulty> difficulties;

    // Parses {"difficulties":[{"name":..,"weights":[{"name":..,"value":..}]}]}.
    // A weight name may be its text or its number. Returns nothing (after an
    // error line naming `source`) when the shape is wrong or fewer than
    // `minDifficulties` levels are given; negative or non-finite weights are
    // logged and count as 0.
    static std::optional<DifficultySettings> FromJson(const engine::Json& json, std::string_view source,
                                                      size_t minDifficulties);
    // Reads a file; on any failure logs and returns `fallback`.
    static DifficultySettings LoadFile(const std::string& path, size_t minDifficulties,
                                       const DifficultySettings& fallback);

    engine::OrderedJson ToJson() const;

    // The tables shipped with the game (also the fallback for a broken file).
    static const DifficultySettings& DefaultClassic();    // three levels
    static const DifficultySettings& DefaultAdventure();  // two levels
};

// The weighted draw: r uniform in [0, total]; the first weight with r < value
// wins, else r -= value. Nothing when no weight takes r (all zero, or r landed
// exactly on the total).
std::optional<WeightName> DrawWeightedRule(const DifficultySettings::Difficulty& difficulty,
                                           engine::RandomSource& random);
