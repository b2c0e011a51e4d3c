#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/core/Harness.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardController.h"
#include "game/board/Slot.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/SceneScreenshot.h"
#include "tests/scenes/TutorialsSeen.h"

// A level game in the real scene: its layout on the grid, its goals in the header.
TEST(LevelScene, ShowsTheLayoutAndItsGoals) {
    engine::Random::Seed(20261230);  // the tray it draws is part of the picture
    engine::Harness h(1080, 1920);
    GameConst::Reset();
    GameState::Reset();
    GameState::playMode = PlayMode::LevelMode;
    GameState::currentLevel = 1;
    EventHub::Clear();
    engine::UISystem::Install(h.engine());
    engine::TweenManager::Instance().AttachToEngine();
    engine::EventSystem::current().Reset();
    scenes::RegisterAllScenes(h.engine());
    testsupport::MarkGoalTutorialsSeen(h.store());
    ASSERT_TRUE(h.LoadScene("GamePlay"));
    h.RunFor(9.f);  // past the goal preview: its goals have flown into their panels
    auto* board = engine::FindObjectOfType<BoardController>();
    ASSERT_NE(board, nullptr);
    int filled = 0;
    for (int r = 0; r < GameConst::boardSize; ++r)
        for (int c = 0; c < GameConst::boardSize; ++c) filled += board->SlotAt(r, c)->IsFill() ? 1 : 0;
    EXPECT_GT(filled, 0);  // the first level starts with blocks on the board
    EXPECT_EQ(testutil::CompareWithReference("level_easy_1", 1080, 1920), "");
    GameState::Reset();
}
