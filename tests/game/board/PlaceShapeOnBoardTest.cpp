#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/board/model/BoardRules.h"
#include "tests/game/board/PlaceRig.h"

using placetest::PlaceRig;

namespace {

// The slots show what the board's model holds.
void ExpectSlotsShowTheModel(const PlaceRig& t) {
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            EXPECT_EQ(t.rig.At(r, c).Content(), t.board->Model().At(r, c)) << r << ", " << c;
            EXPECT_EQ(t.rig.UI(r, c).ImgFill->enabled(), t.board->Model().IsFill(r, c)) << r << ", " << c;
        }
}

// A four-block bar laid on row 0, columns 0-3; the row and the first `columns` columns are
// filled beforehand so that the bar completes them.
struct BarCase {
    bool row;
    int columns;
    int gain;
};

class BarScore : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarScore, ScoresTheBlocksAndTheLineBonus) {
    const BarCase c = GetParam();
    PlaceRig t;
    GameState::playMode = PlayMode::ClassicNew;
    if (c.row) t.FillRow(0, {0, 1, 2, 3});
    for (int col = 0; col < c.columns; ++col) t.FillCol(col, {0});
    t.DealOnly(0, "S_4_0");
    t.Play(0, 0, 0);

    EXPECT_EQ(t.board->LastGain(), c.gain);
    EXPECT_EQ(t.board->ScoreMission(), c.gain);
    EXPECT_EQ(t.board->LinesThisMove(), (c.row ? 1 : 0) + c.columns);
    // Every completed line is empty again; the bar's other cells stay.
    for (int col = 0; col < 4; ++col) EXPECT_EQ(t.rig.At(0, col).IsFill(), !c.row && col >= c.columns);
}

INSTANTIATE_TEST_SUITE_P(Lines, BarScore,
                         ::testing::Values(BarCase{false, 0, 40}, BarCase{true, 0, 50}, BarCase{true, 1, 70},
                                           BarCase{true, 2, 100}, BarCase{true, 3, 140},
                                           BarCase{true, 4, 90}));

// The corner piece (0,0) (0,1) (1,0) at the top left completes row 1 and column 1, which cross
// at (1,1), where a gem with `layer` layers waits.
struct CrossingCase {
    int layer;
    bool rowOnly;    // column 1 is left incomplete: the gem is met once
    bool collected;  // the gem is gone
    int layerAfter;  // else the layers it keeps
};

class GemAtCrossing : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(GemAtCrossing, IsMetOncePerClearedLine) {
    const CrossingCase c = GetParam();
    PlaceRig t;
    GameState::playMode = PlayMode::LevelMode;
    t.board->isCollectGemLevel = true;
    t.board->SetCollectGemCount(5);
    t.FillRow(1, {0, 1});
    t.FillCol(1, c.rowOnly ? std::vector<int>{0, 1, 9} : std::vector<int>{0, 1});
    t.rig.FillGem(1, 1, GemType::GREEN, c.layer);
    const int corner = PlaceRig::RotationWith("S_3_1", {{0, 0}, {0, 1}, {1, 0}});
    ASSERT_GE(corner, 0);
    t.DealOnly(0, "S_3_1", corner);
    t.Play(0, 0, 0, 1.5f);

    EXPECT_EQ(t.board->LinesThisMove(), c.rowOnly ? 1 : 2);
    const Slot& gem = t.rig.At(1, 1);
    EXPECT_EQ(gem.IsFill(), !c.collected);
    EXPECT_EQ(t.board->CollectGemCount(), c.collected ? 4 : 5);
    if (!c.collected) {
        EXPECT_TRUE(gem.IsGem());
        EXPECT_EQ(gem.GemLayer(), c.layerAfter);
        EXPECT_EQ(gem.GetGemType(), GemType::GREEN);
    }
    ExpectSlotsShowTheModel(t);
}

INSTANTIATE_TEST_SUITE_P(Layers, GemAtCrossing,
                         ::testing::Values(CrossingCase{0, false, true, 0}, CrossingCase{2, false, true, 0},
                                           CrossingCase{3, false, false, 1}, CrossingCase{2, true, false, 1},
                                           CrossingCase{3, true, false, 2}));

TEST(PlaceShapeOnBoard, ClassicGemsClearedInTwoLinesPayTheirCoinsTimesTheCombo) {
    PlaceRig t;
    SetUpClassicGemClear(t);
    t.Play(0, 0, 0, 1.5f);

    EXPECT_EQ(t.coinChanges, std::vector<int>{12});
    EXPECT_EQ(t.board->CoinAdd(), 12);
    EXPECT_EQ(t.board->CountGemClearClassic(), 0);
    EXPECT_EQ(t.db->EXP_CURRENT_CLASSIC.Get(), 4);
}

// Bigger classic clears: three rows through a 3 x 3 square, and two rows with two columns
// through a 2 x 2 square. Coins are gems x coin_add x lines, experience 2^lines.
TEST(PlaceShapeOnBoard, ClassicClearsOfThreeAndFourLinesPayByTheirLineCount) {
    struct Case {
        const char* shape;
        int rows, cols;  // rows 0.. and columns 0.. completed by the piece at (0, 0)
        std::vector<std::pair<int, int>> gems;
        int lines, coins, exp;
    } cases[] = {{"S_9_0", 3, 0, {{1, 6}}, 3, 6, 8}, {"S_4_1", 2, 2, {{0, 6}, {7, 1}}, 4, 16, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        PlaceRig t;
        GameState::playMode = PlayMode::ClassicNew;
        const int side = c.shape == std::string("S_9_0") ? 3 : 2;
        std::vector<int> holes;
        for (int i = 0; i < side; ++i) holes.push_back(i);
        for (int r = 0; r < c.rows; ++r) t.FillRow(r, holes);
        for (int col = 0; col < c.cols; ++col) t.FillCol(col, holes);
        for (const auto& [row, col] : c.gems) t.rig.FillGem(row, col, GemType::BLUE, 0);
        t.DealOnly(0, c.shape);
        t.Play(0, 0, 0, 1.5f);
        EXPECT_EQ(t.board->LinesThisMove(), c.lines);
        EXPECT_EQ(t.coinChanges, std::vector<int>{c.coins});
        EXPECT_EQ(t.db->EXP_CURRENT_CLASSIC.Get(), c.exp);
    }
}

// The gems leave the saved board with the clear; a game killed while their flying copies are
// still on their way must not lose the coins, so the coins are paid before that save.
TEST(PlaceShapeOnBoard, ClassicGemCoinsArePaidWithTheClearBeforeTheBoardIsSaved) {
    PlaceRig t;
    SetUpClassicGemClear(t);
    t.Play(0, 0, 0, 0.05f);

    EXPECT_EQ(t.coinChanges, std::vector<int>{12});
    // Saved before the move (nothing paid yet) and after the clear (paid).
    ASSERT_GE(t.conditions.coinsAtSave.size(), 2u);
    EXPECT_EQ(t.conditions.coinsAtSave[0], 0u);
    EXPECT_EQ(t.conditions.coinsAtSave[1], 1u);
    // The flights that follow a second later pay nothing more.
    t.rig.h.RunFor(2.f);
    EXPECT_EQ(t.coinChanges, std::vector<int>{12});
}

TEST(PlaceShapeOnBoard, ClassicGemCoinsDoNotHangOnTheFlyingCopies) {
    PlaceRig t;
    SetUpClassicGemClear(t);
    t.rig.At(0, 7).fakeObj = nullptr;
    t.rig.At(5, 0).fakeObj->lstObject.clear();
    t.Play(0, 0, 0, 1.5f);
    EXPECT_EQ(t.coinChanges, std::vector<int>{12});
}

// A placed block shows the sprite its piece view names for that block, not the tray picture; a
// block carrying a gem shows the gem of the piece's colour with its guard.
TEST(PlaceShapeOnBoard, PlacedBlocksShowTheirPiecesPlacedSpritesAndGems) {
    PlaceRig t;
    GameState::playMode = PlayMode::ClassicNew;
    t.DealOnly(0, "S_4_0");
    ShapeSpawnByData& view = *t.views[0];
    ShapeUI& ui = *view.GetShapeUI();
    ASSERT_EQ(ui.LstImgShape()[0]->spriteName(), "block_4");  // the tray picture
    ui.lstSprHasShadow = {"block_5", "block_6", "block_7", "block_8"};
    view.lstGemOnCoors = {{{0.f, 1.f}, 0}};
    t.board->SetGemTypeOnShapeDragging(ToInt(GemType::YELLOW));
    t.board->SetLstGemLayerOnShapeDragging({0, 2, 0, 0});
    t.spawner->HideShapeByIndex(0);
    t.board->StartRoutine(t.board->PlaceShapeOnBoard(t.board->SlotAt(5, 2), &view), "PlaceShapeOnBoard");
    t.rig.h.RunFor(0.1f);

    EXPECT_EQ(t.rig.UI(5, 2).ImgFill->spriteName(), "block_5");
    EXPECT_EQ(t.rig.UI(5, 4).ImgFill->spriteName(), "block_7");
    EXPECT_EQ(t.rig.UI(5, 5).ImgFill->spriteName(), "block_8");
    const Slot& gem = t.rig.At(5, 3);
    EXPECT_TRUE(gem.IsGem());
    EXPECT_EQ(gem.GetGemType(), GemType::YELLOW);
    EXPECT_EQ(gem.GemLayer(), 2);
    EXPECT_EQ(t.rig.UI(5, 3).ImgFill->spriteName(), "gem_2");
    EXPECT_TRUE(t.rig.UI(5, 3).ImgGuardGem->enabled());
    EXPECT_FALSE(t.rig.UI(5, 2).ImgGuardGem->enabled());
    ExpectSlotsShowTheModel(t);
}

TEST(PlaceShapeOnBoard, APieceThatDoesNotFitChangesNothing) {
    PlaceRig t;
    GameState::playMode = PlayMode::ClassicNew;
    t.rig.Fill(5, 4);
    t.DealOnly(0, "S_4_0");
    t.Play(0, 5, 2);
    EXPECT_EQ(t.board->ShapeRemain(), 1);
    EXPECT_EQ(t.board->ScoreMission(), 0);
    EXPECT_EQ(t.board->Model().Bits().FilledCount(), 1);
    ExpectSlotsShowTheModel(t);
}

TEST(PlaceShapeOnBoard, ALevelGemWithoutATargetOfItsColourChangesNoTarget) {
    PlaceRig t;
    GameState::playMode = PlayMode::LevelMode;
    LevelGoals::Current().isGem = true;
    t.board->LstGemTarget() = {GemCondition{0, 2, false}};
    t.FillRow(0, {0, 1, 2, 3});
    t.rig.FillGem(0, 8, GemType::ORANGE, 0);
    t.DealOnly(0, "S_4_0");
    t.Deal(1, "S_1_0");
    t.board->SetShapeRemain(2);
    t.Play(0, 0, 0, 1.5f);

    EXPECT_EQ(t.board->LstGemTarget(), (std::vector<GemCondition>{{0, 2, false}}));
    EXPECT_FALSE(t.rig.At(0, 8).IsFill());
    // The move ran to its end: counted, not won, not lost.
    EXPECT_EQ(t.board->ShapeRemain(), 1);
    EXPECT_FALSE(t.board->IsGameOver());
}

TEST(PlaceShapeOnBoard, TheLastGemOfALevelWinsAndOnlyTheWinPopupFollows) {
    PlaceRig t;
    GameState::playMode = PlayMode::LevelMode;
    LevelGoals::Current().isGem = true;
    t.board->LstGemTarget() = {GemCondition{0, 1, false}};
    t.FillRow(0, {0, 1, 2, 3});
    t.rig.FillGem(0, 8, GemType::BLUE, 0);
    // The tray is empty after this move: neither a refill nor a lost game may follow the win.
    t.DealOnly(0, "S_4_0");
    t.Play(0, 0, 0, 1.f);
    EXPECT_TRUE(t.board->IsGameOver());
    EXPECT_FALSE(t.popUps->IsWinShown());  // two seconds after the win
    t.rig.h.RunFor(1.5f);

    EXPECT_TRUE(t.popUps->IsWinShown());
    EXPECT_FALSE(t.popUps->IsFailShown());
    for (const ShapeSpawned& record : t.spawner->LstShapeSpawned()) EXPECT_EQ(record.shapeId, -1);
}

TEST(PlaceShapeOnBoard, AGameEndedDuringTheRotateWaitEndsTheMoveThere) {
    PlaceRig t;
    GameState::playMode = PlayMode::ClassicNew;
    GameConst::isRotateMode = true;
    t.DealOnly(0, "S_1_0");
    t.Play(0, 5, 5, 0.5f);
    ASSERT_EQ(t.board->ShapeRemain(), 0);
    t.board->SetIsGameOver(true);  // another move ended the game meanwhile
    t.rig.h.RunFor(2.f);

    // No refill and no second end.
    for (const ShapeSpawned& record : t.spawner->LstShapeSpawned()) EXPECT_EQ(record.shapeId, -1);
    EXPECT_FALSE(t.popUps->IsFailShown());
}

TEST(PlaceShapeOnBoard, ARefillThatFitsNowhereEndsTheGameAndEmptiesTheClassicSave) {
    // A tray of 3 x 3 squares only, on a board where none fits.
    ScriptableShapeProb squares;
    for (int i = 0; i < 8; ++i) squares.lstShapeProb.push_back({&PlaceRig::Shape("S_9_0"), 1});
    PlaceRig t(&squares);
    GameState::playMode = PlayMode::ClassicNew;
    t.Checkerboard();
    t.DealOnly(0, "S_1_0");
    t.Play(0, 0, 1, 0.2f);

    EXPECT_TRUE(t.board->IsGameOver());
    for (const ShapeSpawned& record : t.spawner->LstShapeSpawned()) EXPECT_EQ(record.shapeStaticId, 27);
    EXPECT_EQ(t.conditions.resets, 1);
    EXPECT_FALSE(t.popUps->IsFailShown());  // a second later
    t.rig.h.RunFor(1.f);
    EXPECT_TRUE(t.popUps->IsFailShown());
}

TEST(PlaceShapeOnBoard, AMoveThatLeavesAFittingPieceGoesOn) {
    PlaceRig t;
    GameState::playMode = PlayMode::ClassicNew;
    t.Deal(0, "S_1_0");
    t.Deal(1, "S_2_0");
    t.Deal(2, "S_9_0");
    t.board->SetShapeRemain(3);
    t.Play(0, 9, 9, 2.f);
    EXPECT_FALSE(t.board->IsGameOver());
    EXPECT_EQ(t.board->ShapeRemain(), 2);
    EXPECT_EQ(t.board->LastGain(), 10);
}

}  // namespace
