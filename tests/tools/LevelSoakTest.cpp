// The level soak on a few shipped levels: each is won by the greedy bot through the real scene,
// nothing gets stuck and nothing fails.
#include <gtest/gtest.h>

#include "tools/soak/LevelSoak.h"

namespace {

TEST(LevelSoak, TheFirstLevelsOfEachKindAreWonThroughTheRealScene) {
    soak::LevelOptions options;
    options.seeds = 1;
    options.retries = 3;
    options.levelLimit = 3;
    const char* const collections[] = {"EASY", "JOURNEY 0", "DAILY"};
    for (const char* name : collections) {
        SCOPED_TRACE(name);
        options.only = name;
        soak::LevelSoak run(options);
        const soak::LevelSummary summary = run.Run();
        ASSERT_EQ(summary.collections.size(), 1u);
        const soak::LevelCollectionSummary& c = summary.collections[0];
        EXPECT_EQ(c.levels, 3);
        EXPECT_EQ(c.unwinnable, 0) << c.Line();
        EXPECT_EQ(summary.stuck, 0);
        EXPECT_EQ(summary.exceptions, 0) << run.FirstFailure();
        EXPECT_TRUE(summary.ok());
    }
}

}  // namespace
