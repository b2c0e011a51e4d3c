/*
 * Serves remote settings from an in-memory map and checks that each string arrives, converted, in
 * the matching level value or per-mode lookup.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/levels/model/LevelRemoteValues.h"
#include "game/services/model/GameAnalyticRemoteConfig.h"

TEST(LevelRemoteValues, TakesTheRecordsCurrentValues) {
    // The percentages and chances all differ, so two keys swapped between play modes would show
    // up.
    const std::map<std::string, std::string> served = {
        {"first_data", "3"},    {"will_spawn", "2"},   {"black_shape", "4"}, {"auto_board", "false"},
        {"auto_spawn", "true"}, {"per_mis", "30"},     {"per_dai", "49"},    {"per_class", "120"},
        {"per_jour", "-10"},    {"prob_level", "11"},  {"prob_daily", "12"}, {"prob_journey", "13"},
        {"prob_classic", "14"}, {"gem_layer_b", "15"}, {"max_gem_b", "6"},   {"max_wood", "7"},
        {"showLayerB", "true"}, {"shape_count", "3"},  {"spawn_prop", "55"},
    };
    // Stands in for the remote service: a key absent from the map returns the caller's fallback.
    // The map is captured by reference and must outlive the record's use of the callback.
    Kel::Analytic::RemoteConfig::GameAnalyticRemoteConfig record(
        [&](const std::string& key, const std::string& fallback) {
            auto it = served.find(key);
            return it == served.end() ? fallback : it->second;
        });
    // Has to run before From, which copies what the record holds at that moment.
    record.MyOnRemoteConfigsUpdateFunction();
    const LevelRemoteValues v = LevelRemoteValues::From(record);
    EXPECT_EQ(v.firstDataLoad, 3);
    EXPECT_EQ(v.willSpawnGem, 2);
    EXPECT_EQ(v.blackShapeCount, 4);
    EXPECT_FALSE(v.isAutoBoard);
    EXPECT_TRUE(v.isAutoSpawnField);
    EXPECT_EQ(v.GemPercentFor(PlayMode::LevelMode), 30);
    EXPECT_EQ(v.GemPercentFor(PlayMode::DailyMode), 49);
    // 120 and -10 lie outside 0 to 100 and must come through unclamped.
    EXPECT_EQ(v.GemPercentFor(PlayMode::ClassicNew), 120);
    EXPECT_EQ(v.GemPercentFor(PlayMode::Journey), -10);
    EXPECT_EQ(v.GemBatchChanceFor(PlayMode::LevelMode), 11);
    EXPECT_EQ(v.GemBatchChanceFor(PlayMode::DailyMode), 12);
    EXPECT_EQ(v.GemBatchChanceFor(PlayMode::Journey), 13);
    EXPECT_EQ(v.GemBatchChanceFor(PlayMode::ClassicContinue), 14);
    EXPECT_EQ(v.probSpawnGemLayer, 15);
    EXPECT_EQ(v.spawnGemMax, 6);
    EXPECT_EQ(v.spawnWoodMax, 7);
    EXPECT_TRUE(v.showLayerB);
    EXPECT_EQ(v.shapePlaceCountToSpawnGem, 3);
    EXPECT_EQ(v.spawnGemProp, 55);
}
