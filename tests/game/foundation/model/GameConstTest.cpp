#include <gtest/gtest.h>

#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"

TEST(GameConst, NoAdsRatioRoundsHalvesToEven) {
    struct Case {
        int coins;
        bool owned;
        int expected;
    };
    for (const Case& c :
         {Case{5, true, 8}, Case{3, true, 4}, Case{10, true, 15}, Case{5, false, 5}, Case{0, true, 0},
          // A remote amount near the end of the int range stays there with the ratio applied.
          Case{2147483647, true, 2147483647}, Case{2000000000, true, 2147483647},
          Case{2147483647, false, 2147483647}}) {
        EXPECT_EQ(GameConst::ApplyNoAdsRatio(c.coins, c.owned), c.expected) << c.coins;
    }
}

TEST(GameState, FreshLaunchPlaysLevelModeLevelOne) {
    GameState::playMode = PlayMode::Journey;
    GameState::currentLevel = 40;
    GameState::gamePlayCount = 3;
    GameState::Reset();
    EXPECT_EQ(GameState::playMode, PlayMode::LevelMode);
    EXPECT_EQ(GameState::currentLevel, 1);
    EXPECT_EQ(GameState::gamePlayCount, 0);
}
