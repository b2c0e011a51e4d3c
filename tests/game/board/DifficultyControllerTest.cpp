#include <gtest/gtest.h>

#include "tests/game/board/PlaceRig.h"

using placetest::PlaceRig;

namespace {

struct ClassicCase {
    int best;
    int score;
    int difficulty;
};

class ClassicDifficulty : public ::testing::TestWithParam<ClassicCase> {};

// The best score is taken when the game starts; the score as the tray is made.
TEST_P(ClassicDifficulty, FollowsTheScoreAgainstTheBestAtTheStart) {
    const ClassicCase c = GetParam();
    PlaceRig t;
    GameState::playMode = PlayMode::ClassicNew;
    t.db->BEST_SCORE = c.best;
    engine::GameObject& go = engine::GameObject::Create("Difficulty");
    DifficultyController& difficulty = go.AddComponent<DifficultyController>();
    difficulty.boardController = t.board;
    difficulty.spawnerController = t.spawner;
    t.db->BEST_SCORE = 5000;  // raised later in the game: not what the ratio is measured against
    t.db->CUR_SCORE_CLASSIC = c.score;

    const DifficultyInputs in = difficulty.CurrentInputs();
    EXPECT_EQ(in.bestScoreRef, std::max(c.best, 1000));
    EXPECT_EQ(in.classicScore, c.score);
    EXPECT_EQ(ChooseDifficulty(in), (DifficultyPick{DifficultyTable::Classic, c.difficulty}));
    EXPECT_EQ(difficulty.GenerateShapeByDifficulty().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ClassicDifficulty,
                         ::testing::Values(ClassicCase{0, 700, 0}, ClassicCase{999, 701, 1},
                                           ClassicCase{1000, 1100, 1}, ClassicCase{1000, 1101, 2},
                                           ClassicCase{2000, 1400, 0}, ClassicCase{2000, 1401, 1}));

TEST(DifficultyController, ALevelCountsTheGemTargetsStillOpenOnTheBoard) {
    PlaceRig t;
    GameState::playMode = PlayMode::LevelMode;
    GameState::totalGemTarget = 10;
    LevelGoals::Current().isGem = true;
    t.board->LstGemTarget() = {GemCondition{0, 2, false}, GemCondition{1, 0, false},
                               GemCondition{2, -3, false}};
    DifficultyController& difficulty = *t.spawner->difficultyController;
    DifficultyInputs in = difficulty.CurrentInputs();
    EXPECT_EQ(in.remainingGems, 2);
    EXPECT_EQ(ChooseDifficulty(in), (DifficultyPick{DifficultyTable::Adventure, 1}));  // 8 of 10

    t.board->LstGemTarget()[0].value = 3;
    in = difficulty.CurrentInputs();
    EXPECT_EQ(ChooseDifficulty(in), (DifficultyPick{DifficultyTable::Adventure, 0}));  // 7 of 10
}

TEST(DifficultyController, ABoardWithNoRoomForAnyShapeStillGetsThreePieces) {
    PlaceRig t;
    GameState::playMode = PlayMode::ClassicNew;
    for (int r = 0; r < 10; ++r) t.FillRow(r, r == 9 ? std::vector<int>{9} : std::vector<int>{});
    // Only the last cell is free; a dot fits there. Fill it too: nothing fits anywhere now.
    t.rig.Fill(9, 9);
    const std::vector<ShapeResult> tray = t.spawner->difficultyController->GenerateShapeByDifficulty();
    ASSERT_EQ(tray.size(), 3u);
    for (const ShapeResult& r : tray) EXPECT_NE(r.shapeData, nullptr);
}

}  // namespace

namespace {

// A goal whose target is zero or less gives no progress, so the level keeps its easy trays.
TEST(DifficultyController, AGoalWithoutAPositiveTargetCountsAsNoProgress) {
    PlaceRig t;
    GameState::playMode = PlayMode::LevelMode;
    GameState::currentScore = 500;
    GameState::totalGemTarget = 0;
    LevelGoals::Current().isScore = true;
    LevelGoals::Current().isGem = true;
    LevelGoals::Current().scoreCondition = 0;
    const DifficultyInputs in = t.spawner->difficultyController->CurrentInputs();
    EXPECT_EQ(ChooseDifficulty(in), (DifficultyPick{DifficultyTable::Adventure, 0}));
    EXPECT_EQ(ScoreProgress(in.currentScore, in.scoreCondition), 0.f);
    EXPECT_EQ(GemProgress(in.totalGemTarget, in.remainingGems), 0.f);
}

}  // namespace
