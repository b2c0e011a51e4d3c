// A level-mode win through the board: the milestone report and the progress record it saves.
#include <gtest/gtest.h>

#include "game/services/Tracking.h"
#include "tests/game/board/PlaceRig.h"

using placetest::PlaceRig;

namespace {

// Every level of the first `modes` modes unlocked: the newest level is the last of the last one.
void UnlockModes(DBController& db, int modes) {
    db.GAME_DATA.Modify([modes](DATA& d) {
        for (int m = 0; m < modes; ++m)
            for (auto& level : d.lstGameModeDatas[static_cast<size_t>(m)].lstLevelInfos)
                level.tickBox = kTickUnlocked;
    });
}

struct Case {
    const char* name;
    int modesUnlocked;
    int nextLevel;
    int curMode;
};

class WinOfTheLastLevel : public ::testing::TestWithParam<Case> {};

// Winning level 100 reports the mode once and marks it; the record the progression saves after
// the report keeps that mark, so the mode is not reported again by a later game.
TEST_P(WinOfTheLastLevel, KeepsTheModesReportedMark) {
    const Case& c = GetParam();
    PlaceRig t;
    Tracking& tracking = engine::GameObject::Create("Tracking").AddComponent<Tracking>();
    ASSERT_EQ(Tracking::Instance().Get(), &tracking);
    GameState::playMode = PlayMode::LevelMode;
    UnlockModes(*t.db, c.modesUnlocked);
    const int mode = t.db->HIGHEST_MODE_UNLOCK;
    ASSERT_EQ(mode, c.modesUnlocked - 1);
    ASSERT_EQ(t.db->LEVEL.Get(), 100);
    t.db->CUR_MODE = mode;
    GameState::currentLevel = 100;

    t.board->ShowWinPopUp();

    EXPECT_TRUE(t.db->GetData().lstGameModeDatas[static_cast<size_t>(mode)].isShoot);
    EXPECT_TRUE(t.db->GAME_DATA->lstGameModeDatas[static_cast<size_t>(mode)].isShoot);
    EXPECT_EQ(GameState::currentLevel, c.nextLevel);
    EXPECT_EQ(t.db->CUR_MODE.Get(), c.curMode);
}

INSTANTIATE_TEST_SUITE_P(Modes, WinOfTheLastLevel,
                         ::testing::Values(Case{"FirstModeUnlocksTheSecond", 1, 1, 1},
                                           Case{"LastModeStaysAtTheEnd", 8, 100, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
