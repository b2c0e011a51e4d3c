/*
 * Checks how a piece lays out its blocks, turns, carries gems and greys out, and how the random
 * pick behind the gems draws its numbers. BoardRig supplies the board and the piece: ShowPiece
 * sets shape and rotation, ActiveSpawnGem then places or drops the gems, and the turning routines
 * are started on the piece and carried to their end by RunFor. Where the outcome depends on
 * chance, a scripted random source fixes each draw, and an empty script afterwards proves that the
 * expected number of draws was made.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/services/model/GameAnalyticRemoteConfig.h"
#include "tests/game/board/BoardRig.h"

using boardtest::BoardRig;
using boardtest::FakeConditions;

namespace {

// A count at or above the length returns the input unshuffled, and zero returns an empty list, so
// callers need not limit the count themselves.
TEST(TakeRandom, KeepsTheWholeSequenceInOrderWhenCountCoversIt) {
    const std::vector<int> seq{4, 8, 15, 16};
    EXPECT_EQ(ShapeSpawnByData::TakeRandom(seq, 4), seq);
    EXPECT_EQ(ShapeSpawnByData::TakeRandom(seq, 9), seq);
    EXPECT_TRUE(ShapeSpawnByData::TakeRandom(seq, 0).empty());
}

// The first two items fill the two slots without a draw, and each later item draws once. A number
// below the count names the slot to overwrite, and a larger one drops the item. Here c takes a's
// place and d is lost, leaving c and b.
TEST(TakeRandom, DrawsThroughTheGamesRandomSource) {
    engine::ScriptedRandom random;
    random.PushInt(0);  // item 3 replaces slot 0
    random.PushInt(3);  // item 4 is dropped
    engine::ScopedRandomSource scope(random);
    EXPECT_EQ(ShapeSpawnByData::TakeRandom(std::vector<char>{'a', 'b', 'c', 'd'}, 2),
              (std::vector<char>{'c', 'b'}));
    EXPECT_EQ(random.PendingInts(), 0u);
}

TEST(PieceView, LaysOutAndNamesTheBlocksOfTheRotation) {
    BoardRig rig;
    rig.ShowPiece("S_4_2");  // #. / #. / ##
    EXPECT_EQ(rig.piece->gameObject().name(), "shape: S_4_2 -- id: 0");
    EXPECT_EQ(rig.piece->BlockCount(), 4);
    // Names are row-column within the shape, in the order the cells are listed, so 2-1 is the foot
    // of the L.
    const char* names[] = {"0-0", "1-0", "2-0", "2-1"};
    const auto& blocks = rig.piece->LstBabyShape();
    const ShapeData& data = *rig.piece->GetShapeData();
    for (size_t i = 0; i < blocks.size(); ++i) {
        // The piece may hold more block objects than the shape needs; those past the fourth must
        // be switched off.
        EXPECT_EQ(blocks[i]->gameObject().activeSelf(), i < 4);
        if (i >= 4) continue;
        EXPECT_EQ(blocks[i]->gameObject().name(), names[i]);
        EXPECT_EQ(blocks[i]->localPosition(), engine::Vector3(data.lstPos[i].x, data.lstPos[i].y, 0.f));
    }
    EXPECT_TRUE(rig.piece->IsUse());
    EXPECT_TRUE(rig.piece->CanRotate());
}

// With a single rotation both routines have to end without marking the piece as rotating, since
// that status would otherwise stay set.
TEST(PieceView, OneRotationShapesNeverTurn) {
    BoardRig rig;
    rig.ShowPiece("S_4_1");
    EXPECT_FALSE(rig.piece->CanRotate());
    rig.piece->StartRoutine(rig.piece->RotateShape());
    rig.piece->StartRoutine(rig.piece->AutoRotateBack());
    EXPECT_FALSE(rig.piece->IsRotating());
    rig.h.RunFor(0.6f);
    EXPECT_EQ(rig.piece->CurrentShapeId(), 0);
    EXPECT_EQ(rig.piece->transform().localRotation(), 0.f);
}

TEST(PieceView, TurnsAQuarterWithoutAGemGridAndTurnsBackToTheSpawnedRotation) {
    BoardRig rig;
    rig.ShowPiece("S_4_2");
    rig.piece->ActiveSpawnGem(true);  // no level conditions: no gems, no grid
    rig.piece->StartRoutine(rig.piece->RotateShape());
    EXPECT_TRUE(rig.piece->IsRotating());
    EXPECT_FALSE(rig.piece->GetDraggableComponent()->CanDrag());
    rig.h.RunFor(0.6f);
    EXPECT_EQ(rig.piece->CurrentShapeId(), 1);
    EXPECT_TRUE(rig.piece->IsRotated());
    EXPECT_EQ(rig.piece->gameObject().name(), "shape: S_4_2 -- id: 1");
    // The turn finishes by laying out the next rotation's cells, so the transform must be back at
    // zero or the shape would appear turned twice.
    EXPECT_EQ(rig.piece->transform().localRotation(), 0.f);
    EXPECT_TRUE(rig.piece->IsRotating());  // until the tray resets the status
    // No time runs before the checks, so the reset has to take effect as soon as the routine
    // starts.
    rig.piece->StartRoutine(rig.piece->ResetStatus());
    EXPECT_FALSE(rig.piece->IsRotating());
    EXPECT_TRUE(rig.piece->GetDraggableComponent()->CanDrag());

    rig.piece->StartRoutine(rig.piece->AutoRotateBack());
    rig.h.RunFor(0.6f);
    EXPECT_EQ(rig.piece->CurrentShapeId(), 0);
    EXPECT_FALSE(rig.piece->IsRotated());
}

TEST(PieceView, AGemTurnsWithThePiece) {
    BoardRig rig;
    // Never passed to the rig: having it in scope is enough to give the piece level conditions.
    FakeConditions conditions;
    conditions.gemsPerPiece = 1;
    conditions.goal = {2, 10, false};
    rig.ShowPiece("S_3_0", 1);  // the vertical line (0,0), (1,0), (2,0)
    engine::ScriptedRandom random;
    // One gem among three cells: the first cell holds the only slot, and the draws 1 and 2 are
    // both outside it, so (0,0) keeps the gem. The third number is the roll for guard layers.
    random.PushInt(1);    // keep the first cell
    random.PushInt(2);    // keep it again
    random.PushInt(100);  // no guard layers
    engine::ScopedRandomSource scope(random);
    engine::LogCapture log;
    rig.piece->ActiveSpawnGem(true);
    EXPECT_EQ(random.PendingInts(), 0u);
    ASSERT_EQ(rig.piece->LstGemOnCoors(), (std::vector<GemOnCoor>{{{0.f, 0.f}, 0}}));
    // The grid is logged row by row, with 2 for the gem cell on top and 1 for the two plain blocks
    // below it.
    EXPECT_EQ(log.Count("\n2 \n1 \n1 ", engine::LogLevel::Info), 1) << "the new grid is logged once";

    rig.piece->StartRoutine(rig.piece->RotateShape());
    rig.h.RunFor(0.6f);
    ASSERT_EQ(rig.piece->CurrentShapeId(), 0);  // the horizontal line (0,0), (0,1), (0,2)
    // A clockwise quarter turn sends (row, column) to (column, rows - 1 - row). The gem at (0,0)
    // in a column of three lands on (0, 3 - 1 - 0) = (0,2), the right end of the line.
    EXPECT_EQ(rig.piece->LstGemOnCoors(), (std::vector<GemOnCoor>{{{0.f, 2.f}, 0}}));
    const auto& images = rig.piece->GetShapeUI()->LstImgShape();
    EXPECT_EQ(images[2]->spriteName(), "gem_2");
    EXPECT_EQ(images[0]->spriteName(), "block_4");
    EXPECT_EQ(images[1]->spriteName(), "block_4");
}

// The piece starts in rotation 2, so turning back is measured from the spawned rotation and not
// from rotation 0.
TEST(PieceView, TurningBackFromTheSpawnedRotationDoesNothing) {
    BoardRig rig;
    rig.ShowPiece("S_4_2", 2);
    rig.piece->StartRoutine(rig.piece->AutoRotateBack());
    EXPECT_FALSE(rig.piece->IsRotating());
    EXPECT_TRUE(rig.piece->GetDraggableComponent()->CanDrag());
    rig.h.RunFor(0.6f);
    EXPECT_EQ(rig.piece->CurrentShapeId(), 2);
    EXPECT_EQ(rig.piece->gameObject().name(), "shape: S_4_2 -- id: 2");
}

TEST(PieceView, SwitchingTheGemSpawnOffDropsTheGemsAndTheirGrid) {
    BoardRig rig;
    FakeConditions conditions;
    // As many gems as blocks, so the result does not depend on which cells are drawn.
    conditions.gemsPerPiece = 3;
    rig.ShowPiece("S_3_0", 1);
    rig.piece->ActiveSpawnGem(true);
    ASSERT_EQ(rig.piece->LstGemOnCoors().size(), 3u);

    rig.piece->ActiveSpawnGem(false);
    EXPECT_TRUE(rig.piece->LstGemOnCoors().empty());
    EXPECT_TRUE(rig.piece->GetShapeGrid().Empty());
    conditions.gemsPerPiece = 0;  // flagged again, but this tray puts no gems on pieces
    rig.piece->ActiveSpawnGem(true);
    // Turning is what would expose a leftover grid, because the gem positions of the new rotation
    // are worked out from it.
    rig.piece->StartRoutine(rig.piece->RotateShape());
    rig.h.RunFor(0.6f);
    EXPECT_EQ(rig.piece->CurrentShapeId(), 0);
    EXPECT_TRUE(rig.piece->LstGemOnCoors().empty()) << "no gems come back from a stale grid";
}

TEST(PieceView, ANewPieceDoesNotTurnTheGemsOfThePreviousOne) {
    BoardRig rig;
    FakeConditions conditions;
    conditions.gemsPerPiece = 3;
    rig.ShowPiece("S_3_0", 1);
    rig.piece->ActiveSpawnGem(true);
    ASSERT_FALSE(rig.piece->GetShapeGrid().Empty());

    conditions.gemsPerPiece = 0;
    // The change of piece goes through this call and ShowPiece, never through
    // ActiveSpawnGem(false), so the old grid has to be dropped on this path too.
    rig.piece->ClearLstGemCoor();
    rig.ShowPiece("S_4_2");
    rig.piece->ActiveSpawnGem(true);
    rig.piece->StartRoutine(rig.piece->RotateShape());
    rig.h.RunFor(0.6f);
    EXPECT_EQ(rig.piece->CurrentShapeId(), 1);
    EXPECT_TRUE(rig.piece->LstGemOnCoors().empty());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rig.piece->GetShapeUI()->LstImgShape()[i]->spriteName(), "block_4");
}

// The roll is compared with the remote gemLayer limit, the two level switches choose between two
// and three layers, and layer is the number the gem should end up with. Zero means a bare gem
// without an overlay.
struct LayerCase {
    int roll;
    int gemLayer;  // remote "gem_layer"
    PlayMode mode;
    bool showLayer;
    bool is2Layer;
    bool is3Layer;
    int layer;
};

class GemLayerOnPiece : public ::testing::TestWithParam<LayerCase> {};

TEST_P(GemLayerOnPiece, FollowsTheRollTheModeAndTheLevelSwitches) {
    const LayerCase& c = GetParam();
    BoardRig rig;
    FakeConditions conditions;
    conditions.gemsPerPiece = 1;
    conditions.is2Layer = c.is2Layer;
    conditions.is3Layer = c.is3Layer;
    GameState::playMode = c.mode;
    // Answers just the two keys under test and hands back the fallback for the rest, so other
    // settings keep their defaults.
    Kel::Analytic::RemoteConfig::GameAnalyticRemoteConfig remote(
        [&c](const std::string& key, const std::string& fallback) -> std::string {
            if (key == "gem_layer") return std::to_string(c.gemLayer);
            if (key == "showLayer") return c.showLayer ? "true" : "false";
            return fallback;
        });
    // Loads the values into the config; it has to run before ActiveSpawnGem, which rolls against
    // them.
    remote.MyOnRemoteConfigsUpdateFunction();
    rig.piece->remoteConfig = &remote;
    // One block and one gem need no draw to choose a cell, so the single scripted number is the
    // layer roll. It is used up even in the cases that end without a layer.
    rig.ShowPiece("S_1_0");
    engine::ScriptedRandom random;
    random.PushInt(c.roll);
    engine::ScopedRandomSource scope(random);
    rig.piece->ActiveSpawnGem(true);
    EXPECT_EQ(random.PendingInts(), 0u);
    ASSERT_EQ(rig.piece->LstGemOnCoors().size(), 1u);
    EXPECT_EQ(rig.piece->LstGemOnCoors()[0].layer, c.layer);
    EXPECT_EQ(rig.piece->GetShapeUI()->LstLayer()[0], c.layer);
    EXPECT_EQ(rig.piece->GetShapeUI()->LstGemLayer()[0]->enabled(), c.layer != 0);
    EXPECT_EQ(rig.piece->GetShapeUI()->LstImgShape()[0]->spriteName(), "gem_1");
}

// A roll up to and including the limit grants layers: 70 against 70 gives two, 71 against 70 gives
// none. With neither switch on, a winning roll still gives 0. Classic modes also need showLayer,
// which is why ClassicNew ends at 0 and ClassicContinue at 3.
INSTANTIATE_TEST_SUITE_P(Cases, GemLayerOnPiece,
                         ::testing::Values(LayerCase{70, 70, PlayMode::LevelMode, false, true, false, 2},
                                           LayerCase{71, 70, PlayMode::LevelMode, false, true, false, 0},
                                           LayerCase{71, 100, PlayMode::DailyMode, false, true, false, 2},
                                           LayerCase{31, 30, PlayMode::Journey, false, false, true, 0},
                                           LayerCase{1, 70, PlayMode::LevelMode, false, false, true, 3},
                                           LayerCase{1, 70, PlayMode::LevelMode, false, false, false, 0},
                                           LayerCase{1, 70, PlayMode::ClassicNew, false, true, false, 0},
                                           LayerCase{1, 70, PlayMode::ClassicContinue, true, false, true,
                                                     3}));

TEST(PieceView, MoreGemsThanBlocksPutAGemOnEveryBlock) {
    BoardRig rig;
    FakeConditions conditions;
    conditions.gemsPerPiece = 7;
    rig.ShowPiece("S_3_0");
    rig.piece->ActiveSpawnGem(true);
    EXPECT_EQ(rig.piece->GemCount(), 3);
    EXPECT_EQ(rig.piece->LstGemOnCoors().size(), 3u);
    rig.piece->HideShape();
    // Hiding reports the three gems really placed, not the seven asked for. The report has to come
    // before the piece forgets its gems, as GemCount is 0 afterwards.
    EXPECT_EQ(conditions.usedGems, (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_EQ(rig.piece->GemCount(), 0);
    EXPECT_EQ(rig.piece->transform().localScale().x, 0.f);
    EXPECT_EQ(rig.piece->GetShapeUI()->LstImgShape()[0]->spriteName(), "block_4");
}

// The tutorial flag decides whether the black shape check runs, and with it whether the piece is
// drawn faint. Dragging is blocked either way.
struct GreyCase {
    bool tutorial;
    bool checksBlackShape;
};

class GreyedOutPiece : public ::testing::TestWithParam<GreyCase> {};

TEST_P(GreyedOutPiece, CannotBeDraggedAndIsDrawnFaint) {
    BoardRig rig;
    FakeConditions conditions;
    GameConst::isTutorialGame = GetParam().tutorial;
    // Filling columns 4 and 5 from top to bottom leaves two areas four columns wide, 0 to 3 and 6
    // to 9, one short of the five blocks in a row.
    for (int r = 0; r < 10; ++r) {
        rig.Fill(r, 4);
        rig.Fill(r, 5);
    }
    rig.ShowPiece("S_5_0");  // ##### fits in neither half
    EXPECT_TRUE(rig.piece->IsHide());
    EXPECT_FALSE(rig.piece->GetDraggableComponent()->CanDrag());
    EXPECT_EQ(conditions.blackShapeChecks, GetParam().checksBlackShape ? 1 : 0);
    const float alpha = rig.piece->GetShapeUI()->LstImgShape()[0]->alpha();
    EXPECT_FLOAT_EQ(alpha, GetParam().checksBlackShape ? 0.25f : 1.f);

    // Making the piece usable again must undo both the hidden state and the drag lock.
    rig.piece->ChangeShapeStatus(true);
    EXPECT_FALSE(rig.piece->IsHide());
    EXPECT_TRUE(rig.piece->GetDraggableComponent()->CanDrag());
}

INSTANTIATE_TEST_SUITE_P(Cases, GreyedOutPiece,
                         ::testing::Values(GreyCase{false, true}, GreyCase{true, false}));

}  // namespace
