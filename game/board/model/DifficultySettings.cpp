/*
 * Holds the weight tables from which a tray's rule is drawn: it reads them from JSON, writes them
 * back and supplies built-in ones. LoadFile parses a file and passes it to FromJson, which builds
 * a new table and gives up at the first structural error, so a half-read table is never returned.
 * On failure LoadFile answers with the caller's fallback. DrawWeightedRule then takes one level of
 * a table and picks a rule with a single random number.
 */
#include "game/board/model/DifficultySettings.h"

#include <array>
#include <cmath>
#include <fstream>

#include "engine/base/Log.h"

namespace {
// The position is the rule number minus one, so the order must follow WeightName. These texts are
// also the keys in the JSON files: changing one makes entries that use the old text count as
// unknown.
constexpr std::array<std::string_view, 8> kWeightNames = {
    "Rule1_AllShapeClearable",
    "Rule2_ThreeShapeFittest",
    "Rule3_AllShapePlacableNonOverlapping",
    "Rule4_AllShapeClearableInSequence",
    "Rule5_AllShapeClearableNonOverlapping",
    "Rule6_AllShapePlacable",
    "Rule7_TwoShapeNonPlacableOneClearable",
    "Rule8_OneShapePlacableTwoRandom",
};

void Fail(std::string_view source, std::string_view why) {
    engine::Log::Error("Difficulty table " + std::string(source) + ": " + std::string(why));
}

// Numbers the weights by position: the first becomes rule 1 and the eighth rule 8, so a row must
// list all eight in that order, with 0 for a rule the level does not use.
DifficultySettings::Difficulty Level(std::string name, std::array<float, 8> weights) {
    DifficultySettings::Difficulty d;
    d.name = std::move(name);
    for (int i = 0; i < 8; ++i) d.weights.push_back({static_cast<WeightName>(i + 1), weights[i]});
    return d;
}
}  // namespace

std::string_view WeightNameText(WeightName name) {
    int v = static_cast<int>(name);
    // FromJson casts numbers to WeightName without a range check, so values such as 0 or 12 do
    // reach this point and must not index the array.
    if (v < 1 || v > 8) return {};
    return kWeightNames[v - 1];
}

std::optional<WeightName> WeightNameFromText(std::string_view text) {
    for (size_t i = 0; i < kWeightNames.size(); ++i) {
        if (kWeightNames[i] == text) return static_cast<WeightName>(i + 1);
    }
    return std::nullopt;
}

std::optional<DifficultySettings> DifficultySettings::FromJson(const engine::Json& json,
                                                               std::string_view source,
                                                               size_t minDifficulties) {
    if (!json.is_object() || !json.contains("difficulties") || !json["difficulties"].is_array()) {
        Fail(source, "no \"difficulties\" array");
        return std::nullopt;
    }
    DifficultySettings settings;
    for (const auto& d : json["difficulties"]) {
        if (!d.is_object() || !d.contains("weights") || !d["weights"].is_array()) {
            Fail(source, "a difficulty without a \"weights\" array");
            return std::nullopt;
        }
        Difficulty level;
        // The name is optional: a level without one, or with one that is not text, is kept with an
        // empty name.
        if (d.contains("name") && d["name"].is_string()) level.name = d["name"].get<std::string>();
        for (const auto& w : d["weights"]) {
            if (!w.is_object() || !w.contains("name") || !w.contains("value") || !w["value"].is_number()) {
                Fail(source, "a weight needs a name and a numeric value");
                return std::nullopt;
            }
            Weight weight;
            const auto& n = w["name"];
            if (n.is_string()) {
                auto parsed = WeightNameFromText(n.get<std::string>());
                if (!parsed) {
                    engine::Log::Warning("Difficulty table " + std::string(source) + ": unknown rule \"" +
                                         n.get<std::string>() + "\" runs rule 5");
                    // 0 matches no rule, yet the entry keeps its weight, so the odds of the other
                    // rules stay as the file set them. The unknown text itself is lost: ToJson
                    // writes this entry back as the number 0.
                    weight.name = static_cast<WeightName>(0);
                } else {
                    weight.name = *parsed;
                }
            } else if (n.is_number_integer()) {
                weight.name = static_cast<WeightName>(n.get<int>());
            } else {
                Fail(source, "a weight name must be a text or a number");
                return std::nullopt;
            }
            double value = w["value"].get<double>();
            // A negative weight would make the draw's subtraction raise r and shift the odds of
            // later rules, and a NaN or infinite one would spoil the total. The entry stays in the
            // list with weight 0, which can never win.
            if (!std::isfinite(value) || value < 0) {
                engine::Log::Warning("Difficulty table " + std::string(source) + ": weight of " +
                                     std::string(WeightNameText(weight.name)) +
                                     " is not a non-negative number; 0 used");
                value = 0;
            }
            weight.value = static_cast<float>(value);
            level.weights.push_back(weight);
        }
        settings.difficulties.push_back(std::move(level));
    }
    // Only the lower bound is checked: extra levels are kept, and so is a level whose weights
    // array is empty, from which no rule can be drawn.
    if (settings.difficulties.size() < minDifficulties) {
        Fail(source, "needs at least " + std::to_string(minDifficulties) + " difficulties, has " +
                         std::to_string(settings.difficulties.size()));
        return std::nullopt;
    }
    return settings;
}

DifficultySettings DifficultySettings::LoadFile(const std::string& path, size_t minDifficulties,
                                                const DifficultySettings& fallback) {
    std::ifstream in(path);
    if (!in) {
        Fail(path, "cannot be opened; the built-in table is used");
        return fallback;
    }
    // With exceptions off, a syntax error gives a discarded value instead of a throw, which lets
    // bad text take the same fallback path as a missing file.
    engine::Json json = engine::Json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        Fail(path, "is not valid JSON; the built-in table is used");
        return fallback;
    }
    auto parsed = FromJson(json, path, minDifficulties);
    if (!parsed) {
        engine::Log::Error("Difficulty table " + path + ": the built-in table is used");
        return fallback;
    }
    return *parsed;
}

engine::OrderedJson DifficultySettings::ToJson() const {
    engine::OrderedJson out;
    out["difficulties"] = engine::OrderedJson::array();
    for (const auto& d : difficulties) {
        engine::OrderedJson level;
        level["name"] = d.name;
        level["weights"] = engine::OrderedJson::array();
        for (const auto& w : d.weights) {
            engine::OrderedJson weight;
            auto text = WeightNameText(w.name);
            // A rule outside 1..8 has no text, so its number is written instead; FromJson accepts
            // both forms and reads the same value back.
            if (text.empty()) {
                weight["name"] = static_cast<int>(w.name);
            } else {
                weight["name"] = std::string(text);
            }
            weight["value"] = w.value;
            level["weights"].push_back(weight);
        }
        out["difficulties"].push_back(level);
    }
    return out;
}

// Weights in rule order 1..8. Early play leans on the clearing and fitting
// rules so the first trays nearly always place and clear; the spiteful rules
// (7: pieces that fit nowhere, 8: two random pieces) grow as the score passes
// the best score.
const DifficultySettings& DifficultySettings::DefaultClassic() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Each row adds up to 100 and reads as percentages, but the draw uses the real total
    // and does not need that. EASY gives rule 7 a weight of 0, so it is never drawn there.
    static const DifficultySettings table{{
        Level("EASY", {25, 20, 10, 15, 10, 15, 0, 5}),
        Level("NORMAL", {15, 20, 15, 10, 5, 15, 5, 15}),
        Level("HARD", {5, 15, 15, 5, 5, 15, 15, 25}),
    }};
    return table;
}

const DifficultySettings& DifficultySettings::DefaultAdventure() {
    // EASY equals the classic row; NORMAL moves 5 points from rule 8 to rule 6.
    static const DifficultySettings table{{
        Level("EASY", {25, 20, 10, 15, 10, 15, 0, 5}),
        Level("NORMAL", {15, 20, 15, 10, 5, 20, 5, 10}),
    }};
    return table;
}

std::optional<WeightName> DrawWeightedRule(const DifficultySettings::Difficulty& difficulty,
                                           engine::RandomSource& random) {
    float total = 0.f;
    for (const auto& w : difficulty.weights) total += w.value;
    // One number decides the rule. With the classic EASY row and r = 50, rule 1 leaves 25, rule 2
    // leaves 5, and 5 is below rule 3's weight of 10, so rule 3 is drawn.
    float r = random.RangeFloat(0.f, total);
    for (const auto& w : difficulty.weights) {
        // The comparison must stay strict: with <=, a rule of weight 0 would win whenever r is 0.
        if (r < w.value) return w.name;
        r -= w.value;
    }
    return std::nullopt;
}
