/*
 * Checks where a won level leads: the next level, a replayed one, the next mode or the end of the
 * last mode. ProgressAfterWin turns a LevelWinState into a LevelWinProgress, and a parameterized
 * test compares its fields row by row. A separate test looks at the log text and flag, which the
 * table leaves out.
 */
#include <gtest/gtest.h>

#include "game/board/model/LevelProgression.h"

namespace {

// In the expected fields -1 means that nothing is set or unlocked. Levels count from 1 but
// unlockLevel from 0, so opening level 2 is recorded as 1, level 100 as 99 and the first level of
// a new mode as 0. Modes count from 0, which makes 7 the last of 8.
struct Case {
    const char* name;
    LevelWinState state;
    LevelWinStep step;
    int currentLevel;
    int curMode;
    // True only in the row that unlocks a new mode; curMode stays -1 there, whereas moving on to
    // an already open mode names it directly.
    bool curModeFromStore;
    int unlockMode;
    int unlockLevel;
};

// The empty fixture ties the table to TEST_P, and each row runs as a test of its own.
class LevelWin : public ::testing::TestWithParam<Case> {};

TEST_P(LevelWin, LeadsToTheNextLevelOrMode) {
    const Case& c = GetParam();
    const LevelWinProgress p = ProgressAfterWin(c.state);
    EXPECT_EQ(p.step, c.step);
    EXPECT_EQ(p.currentLevel, c.currentLevel);
    EXPECT_EQ(p.curMode, c.curMode);
    EXPECT_EQ(p.curModeFromStore, c.curModeFromStore);
    EXPECT_EQ(p.unlockMode, c.unlockMode);
    EXPECT_EQ(p.unlockLevel, c.unlockLevel);
}

// State: highest mode, mode played, highest unlocked level, level won, record's mode, its first
// locked level, mode count.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelWin,
    ::testing::Values(
        Case{
            "FirstLevelUnlocksTheSecond", {0, 0, 1, 1, 0, 1, 8}, LevelWinStep::NextLevel, 2, -1, false, 0, 1},
        Case{"ReplayedLevelGoesOn", {0, 0, 7, 3, 0, 7, 8}, LevelWinStep::Replayed, 4, -1, false, -1, -1},
        Case{"Level99UnlocksLevel100",
             {2, 2, 99, 99, 2, 99, 8},
             LevelWinStep::NextLevel,
             100,
             -1,
             false,
             2,
             99},
        Case{"Level100UnlocksTheNextMode",
             {2, 2, 100, 100, 2, 100, 8},
             LevelWinStep::NextModeUnlocked,
             1,
             -1,
             true,
             3,
             0},
        Case{"Level100OfTheLastModeStays",
             {7, 7, 100, 100, 7, 100, 8},
             LevelWinStep::ModeEnd,
             100,
             -1,
             false,
             -1,
             -1},
        Case{"Level100OfAnEarlierModeMovesOn",
             {3, 1, 40, 100, 3, 40, 8},
             LevelWinStep::NextMode,
             1,
             2,
             false,
             -1,
             -1},
        Case{"EarlierModeLevelBelowTheUnlockedOneGoesOn",
             {3, 1, 40, 12, 3, 40, 8},
             LevelWinStep::Replayed,
             13,
             -1,
             false,
             -1,
             -1},
        Case{"ALevelAboveTheUnlockedOneMovesNothing",
             {0, 0, 5, 9, 0, 5, 8},
             LevelWinStep::None,
             9,
             -1,
             false,
             -1,
             -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelWin, LogLinesFollowTheStep) {
    EXPECT_STREQ(ProgressAfterWin({3, 1, 40, 100, 3, 40, 8}).log, "-------- next mode");
    EXPECT_FALSE(ProgressAfterWin({3, 1, 40, 100, 3, 40, 8}).logMode);
    EXPECT_STREQ(ProgressAfterWin({2, 2, 100, 100, 2, 100, 8}).log, "--------next unlock mode");
    EXPECT_STREQ(ProgressAfterWin({7, 7, 100, 100, 7, 100, 8}).log, "--------Mode end");
    // An ordinary unlock has no log text, so the pointer itself is compared with null, yet logMode
    // is still set.
    EXPECT_EQ(ProgressAfterWin({0, 0, 1, 1, 0, 1, 8}).log, nullptr);
    EXPECT_TRUE(ProgressAfterWin({0, 0, 1, 1, 0, 1, 8}).logMode);
}

}  // namespace
