/*
 * Pins the launch values of the static fields in GameConst and GameState, and the rounding of coin
 * amounts when the no-ads ratio applies. The reset tests overwrite some fields, call Reset() and
 * read the values back, so an overwritten field that Reset() skips keeps the wrong value and
 * fails. Because the fields are shared by the whole process, ending on Reset() values also keeps
 * these tests from disturbing later ones.
 */
#include <gtest/gtest.h>

#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"

// With a ratio of 1.5, 5 coins give 7.5 and round to 8, while 3 coins give 4.5 and round to 4;
// rounding halves up would give 5. Without ownership the amount comes back unchanged.
TEST(GameConst, NoAdsRatioRoundsHalvesToEven) {
    struct Case {
        int coins;
        bool owned;
        int expected;
    };
    // 2000000000 times 1.5 is 3000000000, which does not fit an int, so the result has to be held
    // at 2147483647 instead of wrapping round.
    for (const Case& c :
         {Case{5, true, 8}, Case{3, true, 4}, Case{10, true, 15}, Case{5, false, 5}, Case{0, true, 0},
          // A remote amount near the end of the int range stays there with the ratio applied.
          Case{2147483647, true, 2147483647}, Case{2000000000, true, 2147483647},
          Case{2147483647, false, 2147483647}}) {
        EXPECT_EQ(GameConst::ApplyNoAdsRatio(c.coins, c.owned), c.expected) << c.coins;
    }
}

TEST(GameState, FreshLaunchPlaysLevelModeLevelOne) {
    // All three differ from their launch values, so the checks pass only if Reset() writes them.
    GameState::playMode = PlayMode::Journey;
    GameState::currentLevel = 40;
    GameState::gamePlayCount = 3;
    GameState::Reset();
    EXPECT_EQ(GameState::playMode, PlayMode::LevelMode);
    EXPECT_EQ(GameState::currentLevel, 1);
    EXPECT_EQ(GameState::gamePlayCount, 0);
}

// The values every launch starts from, as the game's design gives them. The fields and Reset()
// come from one list, so this also pins what a fresh process holds.
TEST(GameConst, EveryFieldStartsFromItsLaunchValue) {
    // These values are deliberately unlike the launch ones. A field added to this block also tests
    // Reset(), while one that is merely read below tests just the value it holds.
    GameConst::boardSize = 8;
    GameConst::rotatePrice = 1;
    GameConst::dailyRewardCoin = 1;
    GameConst::isShowAds = false;
    GameConst::noAdsCoinRatio = 9.f;
    GameConst::Reset();
    EXPECT_EQ(GameConst::boardSize, 10);
    EXPECT_EQ(GameConst::trayShapeCount, 3);
    EXPECT_EQ(GameConst::modeCount, 8);
    EXPECT_EQ(GameConst::levelCount, 100);
    EXPECT_FALSE(GameConst::isRotateMode);
    EXPECT_EQ(GameConst::rotatePrice, 100);
    EXPECT_EQ(GameConst::shufflePrice, 100);
    EXPECT_EQ(GameConst::classicBaseExp, 100);
    EXPECT_FALSE(GameConst::isTutorialGame);
    EXPECT_TRUE(GameConst::isShowAds);
    EXPECT_EQ(GameConst::dailyWinTarget, 24);
    EXPECT_EQ(GameConst::journeyItemCount, 23);
    EXPECT_EQ(GameConst::journeyCollectionCount, 3);
    EXPECT_FLOAT_EQ(GameConst::noAdsCoinRatio, 1.5f);
    EXPECT_EQ(GameConst::dailyRewardCoin, 200);
    EXPECT_EQ(GameConst::logoAdPlaceCount, 0);
}

TEST(GameState, EveryFieldStartsFromItsLaunchValue) {
    // Several flags start out true, so they are set to false here. A Reset() that simply zeroed
    // the fields would fail on them, and on levelMapTurnLevel, which starts at 5.
    GameState::currentScene = SceneKind::GamePlay;
    GameState::levelMapTurnLevel = 13;
    GameState::isBackToHome = false;
    GameState::isInterOnLevel = false;
    GameState::isInterOnDaily = false;
    GameState::isBlockMission = false;
    GameState::isPhoneLayout = false;
    GameState::isNoAdsOwned = true;
    GameState::Reset();
    EXPECT_EQ(GameState::currentScene, SceneKind::MainMenu);
    EXPECT_EQ(GameState::currentLevel, 1);
    EXPECT_EQ(GameState::levelMapTurnLevel, 5);
    EXPECT_EQ(GameState::gamePlayCount, 0);
    EXPECT_TRUE(GameState::isBackToHome);
    EXPECT_FLOAT_EQ(GameState::gameStartTime, 0.f);
    EXPECT_EQ(GameState::blockCount, 0);
    EXPECT_EQ(GameState::rotateCount, 0);
    EXPECT_EQ(GameState::shuffleCount, 0);
    EXPECT_EQ(GameState::languageIndex, 0);
    EXPECT_FALSE(GameState::isDailyGemGot);
    EXPECT_EQ(GameState::dailyMonthIndex, 0);
    EXPECT_EQ(GameState::dailyDay, 0);
    EXPECT_EQ(GameState::playMode, PlayMode::LevelMode);
    EXPECT_TRUE(GameState::isBlockMission);
    EXPECT_TRUE(GameState::isPhoneLayout);
    EXPECT_EQ(GameState::scoreTarget, 0);
    EXPECT_EQ(GameState::currentScore, 0);
    EXPECT_TRUE(GameState::isInterOnLevel);
    EXPECT_TRUE(GameState::isInterOnDaily);
    EXPECT_EQ(GameState::restartCount, 0);
    EXPECT_EQ(GameState::collectionIndex, 0);
    EXPECT_EQ(GameState::journeyLevel, 0);
    EXPECT_EQ(GameState::journeyCollection, 0);
    EXPECT_FALSE(GameState::isNoAdsOwned);
    EXPECT_EQ(GameState::classicRewardExp, 0);
    EXPECT_FALSE(GameState::isShowDailyGemAnim);
    EXPECT_FALSE(GameState::isBackFromJourney);
    EXPECT_EQ(GameState::totalGemTarget, 0);
}
