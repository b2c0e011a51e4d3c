/*
 * Checks how difficulty tables are read from JSON and how one generation rule is drawn from a
 * table's weights. LoadFile takes a path, the least number of difficulties and a fallback; on a
 * bad table it logs an error and hands that fallback back. FromJson is also fed directly, to look
 * at single weights. Whole tables are compared through ToJson. Each log capture is created before
 * the call it watches, because the logged lines are part of the expected result.
 */
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "game/board/model/DifficultySettings.h"

namespace {
// Position decides the rule: values[0] becomes the weight of rule 1, so {0, 0, 5} gives rules 1
// and 2 weight 0 and rule 3 weight 5.
DifficultySettings::Difficulty Weights(std::vector<float> values) {
    DifficultySettings::Difficulty d;
    for (size_t i = 0; i < values.size(); ++i)
        d.weights.push_back({static_cast<WeightName>(i + 1), values[i]});
    return d;
}
std::string Dir() {
    return std::string(TESSERA_ASSETS_DIR) + "/Data/Difficulty/";
}
}  // namespace

TEST(DifficultySettings, ShippedTablesLoadCleanAndMatchTheBuiltInOnes) {
    engine::LogCapture log;
    // The fallback is a default-constructed object, not the built-in table, so the comparisons
    // below are not handed the table they expect.
    auto classic = DifficultySettings::LoadFile(Dir() + "classic.json", 3, DifficultySettings());
    auto adventure = DifficultySettings::LoadFile(Dir() + "adventure.json", 2, DifficultySettings());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(classic.ToJson(), DifficultySettings::DefaultClassic().ToJson());
    EXPECT_EQ(adventure.ToJson(), DifficultySettings::DefaultAdventure().ToJson());
}

// Early classic trays should lean on the friendly rules, late ones less so.
TEST(DifficultySettings, ClassicTablesGrowHarderLevelByLevel) {
    const auto& levels = DifficultySettings::DefaultClassic().difficulties;
    // Gives the part of a level's total weight held by the listed rules: weights 1, 2, 3 with rule
    // 3 listed give 3 / 6 = 0.5. Shares make levels with different totals comparable. The total
    // must not be 0.
    auto share = [](const DifficultySettings::Difficulty& d, std::initializer_list<int> rules) {
        float total = 0, part = 0;
        for (const auto& w : d.weights) {
            total += w.value;
            for (int r : rules) part += static_cast<int>(w.name) == r ? w.value : 0;
        }
        return part / total;
    };
    for (size_t i = 1; i < levels.size(); ++i) {
        // Both comparisons are strict, so two neighbouring levels with equal shares fail the test.
        EXPECT_GT(share(levels[i], {7, 8}), share(levels[i - 1], {7, 8}));
        EXPECT_LT(share(levels[i], {1, 4, 5}), share(levels[i - 1], {1, 4, 5}));
    }
    EXPECT_EQ(share(levels[0], {7}), 0.f);
}

TEST(DifficultySettings, BadTablesFallBackWithAClearLine) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // The last table also has fewer than three difficulties, yet the line about the missing value
    // must still appear.
    for (const Case& k : {
             Case{"not json", "is not valid JSON"},
             Case{R"({"levels": []})", "no \"difficulties\" array"},
             Case{R"({"difficulties": [{"weights": []}]})", "needs at least 3 difficulties"},
             Case{R"({"difficulties": [{"weights": [{"name": "Rule1_AllShapeClearable"}]}]})",
                  "numeric value"},
         }) {
        // The process id keeps test processes that run at the same time from writing to the same
        // file.
        const auto path = std::filesystem::temp_directory_path() / ("bad_difficulty_" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before LoadFile opens it.
        std::ofstream(path) << k.text;
        engine::LogCapture log;
        auto loaded = DifficultySettings::LoadFile(path.string(), 3, DifficultySettings::DefaultClassic());
        EXPECT_TRUE(log.Contains(k.logged, engine::LogLevel::Error)) << k.text;
        EXPECT_EQ(loaded.ToJson(), DifficultySettings::DefaultClassic().ToJson()) << k.text;
        std::filesystem::remove(path);
    }
    engine::LogCapture log;
    auto missing =
        DifficultySettings::LoadFile("/nonexistent/classic.json", 3, DifficultySettings::DefaultClassic());
    EXPECT_EQ(missing.difficulties.size(), 3u);
    EXPECT_TRUE(log.Contains("cannot be opened"));
}

TEST(DifficultySettings, OddWeightsAreReadSafely) {
    engine::LogCapture log;
    // The minimum of 1 lets this single difficulty through, so only its weights are under test.
    auto parsed =
        DifficultySettings::FromJson(engine::Json::parse(R"({"difficulties": [{"name": "X", "weights": [
        {"name": "Rule9_Unknown", "value": 3}, {"name": 2, "value": 4}, {"name": "Rule6_AllShapePlacable", "value": -5}]}]})"),
                                     "test", 1);
    ASSERT_TRUE(parsed);
    const auto& w = parsed->difficulties[0].weights;
    EXPECT_EQ(static_cast<int>(w[0].name), 0);  // runs rule 5 when drawn
    // A number is accepted in place of a rule name and taken as the enum value.
    EXPECT_EQ(w[1].name, WeightName::Rule2_ThreeShapeFittest);
    // A negative weight is read as 0, which the draw below skips.
    EXPECT_EQ(w[2].value, 0.f);
    EXPECT_EQ(log.Count("", engine::LogLevel::Warning), 2);
}

TEST(DifficultySettings, WeightedDrawWalksTheWeightsInOrder) {
    struct Case {
        std::vector<float> weights;
        float r;
        std::optional<WeightName> rule;
    };
    // The draw is compared with running sums, and a rule owns its lower bound but not its upper
    // one. Weights 1, 2, 3 give the ranges [0, 1), [1, 3) and [3, 6), so 1 picks rule 2 and 5.9
    // picks rule 3. A weight of 0 has an empty range and cannot be picked, even by a draw of 0.
    for (const Case& k : {
             Case{{0, 0, 5}, 0.f, WeightName::Rule3_AllShapePlacableNonOverlapping},
             Case{{0, 0, 5}, 4.99f, WeightName::Rule3_AllShapePlacableNonOverlapping},
             Case{{1, 2, 3}, 0.5f, WeightName::Rule1_AllShapeClearable},
             Case{{1, 2, 3}, 1.f, WeightName::Rule2_ThreeShapeFittest},
             Case{{1, 2, 3}, 5.9f, WeightName::Rule3_AllShapePlacableNonOverlapping},
             Case{{1, 2, 3}, 6.f, std::nullopt},  // the draw landed on the total
             Case{{0, 0, 0}, 0.f, std::nullopt},
         }) {
        engine::ScriptedRandom random;
        random.PushFloat(k.r);
        EXPECT_EQ(DrawWeightedRule(Weights(k.weights), random), k.rule) << k.r;
    }
    // With a live source, weights 0, 0, 5 always give the third rule.
    engine::SeededRandom random(3);
    // An empty result is accepted too, since a draw equal to the total picks no rule.
    for (int i = 0; i < 200; ++i) {
        auto rule = DrawWeightedRule(Weights({0, 0, 5}), random);
        EXPECT_TRUE(!rule || *rule == WeightName::Rule3_AllShapePlacableNonOverlapping);
    }
}
