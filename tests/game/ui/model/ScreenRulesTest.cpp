/*
 * Checks the rules behind the game's screens: which screen opens after a game, which modes are
 * unlocked, how the bottom menu looks, how full the classic experience bar is, whether a classic
 * save is continued and how large numbers are written. Each test hands plain values to free
 * functions and compares what comes back, so no state passes from one test to another and their
 * order does not matter. Where a test walks a table, the text after a check names the inputs so
 * the failing row can be found.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/ui/model/ScreenRules.h"

TEST(OpeningScreen, FollowsTheGameJustPlayed) {
    struct Case {
        PlayMode mode;
        bool startMode, backToHome;
        ScreenId expected;
    };
    // Only the LevelMode rows change with the flags. Without backToHome the map opens whatever
    // startMode says; with it, startMode chooses ModeScreen over HomeScreen.
    const Case cases[] = {
        {PlayMode::Journey, false, false, ScreenId::ModeScreen},
        {PlayMode::Journey, true, true, ScreenId::ModeScreen},
        {PlayMode::DailyMode, false, true, ScreenId::DailyScreen},
        {PlayMode::DailyMode, true, false, ScreenId::DailyScreen},
        {PlayMode::ClassicContinue, false, true, ScreenId::ClassicScreen},
        {PlayMode::ClassicNew, true, false, ScreenId::ClassicScreen},
        {PlayMode::LevelMode, false, true, ScreenId::HomeScreen},
        {PlayMode::LevelMode, false, false, ScreenId::LevelMapScreen},
        {PlayMode::LevelMode, true, true, ScreenId::ModeScreen},
        {PlayMode::LevelMode, true, false, ScreenId::LevelMapScreen},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpeningScreen(c.mode, c.startMode, c.backToHome), c.expected)
            << static_cast<int>(c.mode) << " start " << c.startMode << " home " << c.backToHome;
}

TEST(CheckUnlockGameMode, UnlocksOncePastTheLevelAndNeverLocksAgain) {
    struct Case {
        int highest, level;
        int lvDaily, lvClassic;
        bool daily, classic;
        ModeUnlocks expected;
    };
    // A threshold must be passed, not just reached: level 5 leaves daily locked and level 6 opens
    // it. With highest at 1 the levels of the first mode count too. The row {1, 30, 120, 140}
    // bounds how many: 30 plus that number must pass 120 but not 140, so it lies between 91 and
    // 110.
    const Case cases[] = {
        // Defaults 5 and 10: daily from level 6, classic from level 11.
        {0, 1, 5, 10, false, false, {false, false}},
        {0, 5, 5, 10, false, false, {false, false}},
        {0, 6, 5, 10, false, false, {true, false}},
        {0, 7, 5, 10, false, false, {true, false}},  // a level skipped past the exact one
        {0, 10, 5, 10, false, false, {true, false}},
        {0, 11, 5, 10, false, false, {true, true}},
        {0, 12, 5, 10, false, false, {true, true}},
        // A later level mode: every level of the first one is behind the player.
        {1, 1, 5, 10, false, false, {true, true}},
        {1, 6, 5, 10, false, false, {true, true}},
        {1, 7, 5, 10, false, true, {true, true}},
        {1, 11, 5, 10, false, false, {true, true}},
        // A remote threshold below the player's level still unlocks; one above waits.
        {0, 30, 2, 20, false, false, {true, true}},
        {0, 30, 40, 50, false, false, {false, false}},
        {1, 30, 120, 140, false, false, {true, false}},
        // Flags that already fired stay set whatever the level says.
        {0, 1, 5, 10, true, true, {true, true}},
        {0, 6, 5, 10, false, true, {true, true}},
    };
    for (const Case& c : cases) {
        // A new input for each row keeps a flag set by one row from unlocking a mode in the next.
        ModeUnlockInput in;
        in.highestModeUnlock = c.highest;
        in.level = c.level;
        in.levelUnlockDaily = c.lvDaily;
        in.levelUnlockClassic = c.lvClassic;
        in.unlockDaily = c.daily;
        in.unlockClassic = c.classic;
        const ModeUnlocks got = CheckUnlockGameMode(in);
        EXPECT_EQ(got, c.expected) << "H " << c.highest << " LEVEL " << c.level << " lv " << c.lvDaily << "/"
                                   << c.lvClassic << " -> daily " << got.daily << " classic " << got.classic;
    }
}

TEST(BottomMenu, HighlightsTheCurrentScreensButtonAndShowsLocks) {
    struct Case {
        ScreenId screen;
        int button;
    };
    // A screen without a button of its own gives -1, and so does a value cast from a bare 9.
    const Case cases[] = {{ScreenId::HomeScreen, kMenuJourney},
                          {ScreenId::ModeScreen, kMenuJourney},
                          {ScreenId::LevelMapScreen, kMenuJourney},
                          {ScreenId::ClassicScreen, kMenuClassic},
                          {ScreenId::DailyScreen, kMenuDaily},
                          {ScreenId::ShopScreen, -1},
                          {static_cast<ScreenId>(9), -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(MenuButtonForScreen(c.screen), c.button) << ScreenIdName(c.screen);
        // One condition drives both properties: the current screen's button is highlighted and
        // cannot be pressed, the others are the reverse. When the expected button is -1 no index
        // matches, so every button must stay plain and pressable.
        for (int b = 0; b < kMenuButtonCount; ++b) {
            const MenuButtonLook look = MenuButtonLookFor(b, c.screen);
            EXPECT_EQ(look.highlighted, b == c.button) << ScreenIdName(c.screen) << " button " << b;
            EXPECT_EQ(look.interactable, b != c.button) << ScreenIdName(c.screen) << " button " << b;
        }
    }
    // The first two fields follow the argument and the third is its opposite. The extra
    // parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(MenuLock(true), (MenuLockState{true, true, false}));
    EXPECT_EQ(MenuLock(false), (MenuLockState{false, false, true}));
}

TEST(ClassicExpFill, DividesByTheNeedOfTheLevel) {
    struct Case {
        int exp, level;
        float ratio;
        int base;
        float expected;
    };
    // NaN fails every ordered comparison, so a guard that only asks whether the ratio is zero or
    // less would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The need is base times ratio to the power of level, and the result stays within 0 to 1. At
    // level 1 the need is 120, so 500 gives 1 and -5 gives 0. At level 2000 the power is about
    // 10^158, far beyond what a float can hold.
    const Case cases[] = {
        {50, 0, 1.2f, 100, 0.5f},  // level 0 needs 100
        {0, 0, 1.2f, 100, 0.f},
        {100, 3, 1.2f, 100, 100.f / 172.8f},  // 100 x 1.2^3
        {86, 3, 1.2f, 100, 86.f / 172.8f},
        {500, 1, 1.2f, 100, 1.f},  // beyond the need: full, never more
        {-5, 1, 1.2f, 100, 0.f},
        {50, 2, 0.f, 100, 0.f},  // a broken ratio gives no need at all
        {50, 2, nan, 100, 0.f},
        {50, 2000, 1.2f, 100, 0.f},  // overflowing need
        {50, 0, 1.2f, 0, 0.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ClassicExpFill(c.exp, c.level, c.ratio, c.base), c.expected, 1e-5f)
            << c.exp << " at level " << c.level << " ratio " << c.ratio;
}

TEST(ClassicModeFromSaveText, ContinuesOnlyABoardWithSomethingOnIt) {
    std::string error;
    EXPECT_EQ(ClassicModeFromSaveText(""), PlayMode::ClassicNew);
    // Text that cannot be parsed starts a new game and leaves the reason in error. The pointer is
    // optional, as the call above shows.
    EXPECT_EQ(ClassicModeFromSaveText("{not json", &error), PlayMode::ClassicNew);
    EXPECT_FALSE(error.empty());
    // Well-formed JSON is not enough to continue: with both lists empty there is nothing to go
    // back to.
    EXPECT_EQ(ClassicModeFromSaveText(R"({"boardData":[],"lstShapeSpawned":[]})"), PlayMode::ClassicNew);
}

TEST(FormatN0, GroupsThousands) {
    struct Case {
        long long value;
        const char* text;
    };
    // The sign takes no part in the grouping. The smallest long long has no positive counterpart,
    // so code that negated it before splitting off digits would overflow.
    for (const Case& c :
         {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"},
          Case{-45678, "-45,678"}, Case{std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808"}})
        EXPECT_EQ(FormatN0(c.value), c.text);
}
