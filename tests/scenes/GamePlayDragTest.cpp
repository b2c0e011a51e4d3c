/*
 * Drives tray pieces with simulated fingers in the gameplay scene and checks whether they lift,
 * land, turn or go back. A test puts a known shape at a tray index, sends press, move and release
 * events, and runs frames between them so the scene can react. It then compares the drag state,
 * the highlighted slots and the filled cells. The parameterised tests take their distances, hold
 * times and stock from case structs, and several of them work out the finger's position from the
 * offset between finger and piece measured after the lift.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/core/Time.h"
#include "game/foundation/DBController.h"
#include "tests/scenes/GamePlayTestFixture.h"

using gameplaytest::GamePlayScene;

namespace {

// The offset is in world units, because it is added to the finger's world height. It depends on
// how far down the shape reaches, so that the lifted piece stays above the finger.
struct LiftCase {
    const char* shape;
    float offset;
};

class PressLifts : public ::testing::TestWithParam<LiftCase> {};

TEST_P(PressLifts, ThePieceAboveTheFingerAtFullSize) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    g.Put(1, GetParam().shape);
    // The press lands off the piece's own point, so the height check shows that the lift is
    // measured from the finger and not from the piece's tray position.
    const engine::Vector2 at = g.PiecePoint(1) + engine::Vector2(6.f, -10.f);
    EXPECT_FLOAT_EQ(g.View(1).transform().localScale().x, DraggableComponent::kTrayScale);
    g.Press(at);
    g.h.RunFor(0.2f);
    EXPECT_TRUE(g.Drag(1).IsLifted());
    EXPECT_FLOAT_EQ(g.Drag(1).LiftOffset(), GetParam().offset);
    EXPECT_NEAR(g.View(1).transform().position().y, GamePlayScene::World(at).y + GetParam().offset, 1e-3f);
    EXPECT_FLOAT_EQ(g.View(1).transform().localScale().x, 1.f);
    g.Release(at);  // a tap: straight back to the tray
    EXPECT_FLOAT_EQ(g.View(1).transform().localScale().x, DraggableComponent::kTrayScale);
    EXPECT_EQ(g.View(1).transform().localPosition(), g.Drag(1).HomePosition());
}

// Down to one row below the first the offset stays at 0.9, and each further row adds 0.45: two
// rows down give 0.9 + 0.45 = 1.35, three give 1.8.
INSTANTIATE_TEST_SUITE_P(Pieces, PressLifts,
                         ::testing::Values(LiftCase{"S_1_0", 0.9f},    // one row
                                           LiftCase{"S_5_0", 0.9f},    // one row, five long
                                           LiftCase{"S_3_1", 0.9f},    // ##/#. : last block one row down
                                           LiftCase{"S_4_2", 1.35f},   // last block two rows down
                                           LiftCase{"S_6_1", 1.8f}));  // three rows down

TEST(Drag, ReleaseOverASlotWhereThePieceFitsPlacesIt) {
    GamePlayScene g;
    g.Put(0, "S_4_2");  // #. / #. / ##
    // The cell named here is the one for the shape's first block. The returned finger position has
    // to be passed to the release, so that the drop happens where the preview was last shown.
    const engine::Vector2 finger = g.DragTo(0, 3, 4);
    EXPECT_TRUE(g.Drag(0).IsPreviewValid());
    EXPECT_TRUE(g.At(3, 4).GetSlotUI()->IsHighlighted());
    g.Release(finger);
    g.h.RunFor(0.3f);
    EXPECT_TRUE(g.Drag(0).IsOnBoard());
    EXPECT_FALSE(g.Drag(0).CanDrag());
    EXPECT_FALSE(g.View(0).IsUse());
    // Once placed, the piece is drawn by the board's cells, so its tray view is shrunk to nothing.
    EXPECT_EQ(g.View(0).transform().localScale().x, 0.f);
    // With the first block on (3,4), the shape runs down through (4,4) and (5,4) and ends one
    // column to the right on (5,5): four cells, which is also the total checked below.
    for (auto [r, c] : {std::pair{3, 4}, {4, 4}, {5, 4}, {5, 5}})
        EXPECT_TRUE(g.At(r, c).IsFill()) << r << "," << c;
    EXPECT_EQ(g.board->Model().Bits().FilledCount(), 4);
    EXPECT_FALSE(g.At(3, 4).GetSlotUI()->IsHighlighted());  // the previews are off after the drop
    // A shape id of -1 marks the tray place as spent.
    EXPECT_EQ(g.spawner->LstShapeSpawned()[0].shapeId, -1);
}

// Every two placements (the remote default) the next press asks for the audio logo ad and the
// count starts again; a tap that places nothing counts nothing.
TEST(Drag, EveryTwoPlacementsThePressAsksForTheLogoAd) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    g.Put(0, "S_1_0");
    g.Put(1, "S_1_0");
    for (auto [index, col] : {std::pair{0, 0}, {1, 5}}) {
        g.Release(g.DragTo(index, 0, col));
        g.h.RunFor(0.3f);
        ASSERT_TRUE(g.Drag(index).IsOnBoard());
    }
    // The second placement leaves the count at 2. It goes back to 0 at the next press, not at the
    // drop.
    EXPECT_EQ(GameConst::logoAdPlaceCount, 2);
    // This piece keeps whatever shape the tray gave it, as it is pressed and released in place and
    // never has to fit the board.
    const engine::Vector2 at = g.PiecePoint(2);
    g.Press(at);
    EXPECT_EQ(GameConst::logoAdPlaceCount, 0) << "the press asked for the ad";
    g.Release(at);
    g.h.RunFor(0.3f);
    EXPECT_EQ(GameConst::logoAdPlaceCount, 0);
}

TEST(Drag, ReleaseWhereThePieceDoesNotFitSendsItBackToTheTray) {
    GamePlayScene g;
    g.Put(2, "S_3_0");
    g.Fill(6, 3);
    const engine::Vector2 finger = g.DragTo(2, 6, 1);  // ### over (6,1)..(6,3): (6,3) is taken
    EXPECT_FALSE(g.Drag(2).IsPreviewValid());
    EXPECT_FALSE(g.At(6, 1).GetSlotUI()->IsHighlighted());
    g.Release(finger);
    g.h.RunFor(0.3f);
    EXPECT_FALSE(g.Drag(2).IsOnBoard());
    EXPECT_TRUE(g.Drag(2).CanDrag());
    EXPECT_FLOAT_EQ(g.View(2).transform().localScale().x, DraggableComponent::kTrayScale);
    EXPECT_EQ(g.View(2).transform().localPosition(), g.Drag(2).HomePosition());
    // The one filled cell is the block put on (6,3) beforehand; the refused piece added none.
    EXPECT_EQ(g.board->Model().Bits().FilledCount(), 1);
}

TEST(Drag, ADropDecidedByAnInvalidPreviewGoesBackEvenOverAFittingSlot) {
    GamePlayScene g;
    g.Put(0, "S_1_0");
    g.Fill(2, 2);
    const engine::Vector2 start = g.PiecePoint(0);
    g.Press(start);
    g.h.RunFor(0.2f);
    // This is the distance from the finger to the first block, taken after the lift because
    // lifting moves the piece. Subtracting it from a cell's centre gives the finger position that
    // brings the first block onto that cell.
    const engine::Vector3 offset = g.View(0).LstBabyShape()[0]->position() - GamePlayScene::World(start);
    // The last drag event finds the piece over a taken cell; the finger then lifts over a free one
    // without any move in between.
    g.Move(GamePlayScene::Screen(g.At(2, 1).transform().position() - offset));
    g.Move(GamePlayScene::Screen(g.At(2, 2).transform().position() - offset));
    g.h.RunFor(0.1f);
    EXPECT_FALSE(g.Drag(0).IsPreviewValid());
    const engine::Vector2 free = GamePlayScene::Screen(g.At(3, 3).transform().position() - offset);
    g.Release(free);
    // The board did find the free slot (3,3) at the release, so the refusal below comes from the
    // last preview and not from a missing slot.
    EXPECT_EQ(g.board->CurrentSlotToCheck().Get(), &g.At(3, 3));
    g.h.RunFor(0.3f);
    EXPECT_FALSE(g.At(3, 3).IsFill());
    EXPECT_FALSE(g.Drag(0).IsOnBoard());
    EXPECT_FLOAT_EQ(g.View(0).transform().localScale().x, DraggableComponent::kTrayScale);
}

using Cells = std::set<std::pair<int, int>>;

// Collecting the whole board as a set lets a comparison catch extra cells as well as missing ones.
Cells HighlightedCells(const GamePlayScene& g) {
    Cells out;
    for (int r = 0; r < GameConst::boardSize; ++r)
        for (int c = 0; c < GameConst::boardSize; ++c)
            if (g.At(r, c).GetSlotUI()->IsHighlighted()) out.insert({r, c});
    return out;
}

Cells FilledCells(const GamePlayScene& g) {
    Cells out;
    for (int r = 0; r < GameConst::boardSize; ++r)
        for (int c = 0; c < GameConst::boardSize; ++c)
            if (g.At(r, c).IsFill()) out.insert({r, c});
    return out;
}

// Positive dy is up in the world, while row numbers grow downwards. Both distances stay under half
// a pitch, so (row, col) remains the nearest cell.
struct RestCase {
    const char* shape;
    int row, col;
    float dx, dy;  // where in its cell the first block comes to rest, in cell pitches from the centre
};

class FingerAtRest : public ::testing::TestWithParam<RestCase> {};

TEST_P(FingerAtRest, TheHighlightedCellsAreTheCellsThePieceLandsOn) {
    const RestCase c = GetParam();
    GamePlayScene g;
    g.Put(0, c.shape);
    const engine::Vector2 start = g.PiecePoint(0);
    g.Press(start);
    g.h.RunFor(0.2f);
    const engine::Vector3 offset = g.View(0).LstBabyShape()[0]->position() - GamePlayScene::World(start);
    // The pitch is measured between two neighbouring columns and used for both axes, which relies
    // on rows and columns being equally spaced.
    const float pitch = g.At(0, 1).transform().position().x - g.At(0, 0).transform().position().x;
    const engine::Vector3 rest =
        g.At(c.row, c.col).transform().position() + engine::Vector3(c.dx * pitch, c.dy * pitch, 0.f);
    // Two quick moves, each in its own frame, then the finger holds still.
    const engine::Vector2 target = GamePlayScene::Screen(rest - offset);
    g.Move((start + target) * 0.5f);
    g.Move(target);
    g.h.RunFor(0.3f);
    // The highlights must be read before the release, because a drop switches them off.
    const Cells shown = HighlightedCells(g);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.count({c.row, c.col}));
    g.Release(target);
    g.h.RunFor(0.3f);
    ASSERT_TRUE(g.Drag(0).IsOnBoard());
    EXPECT_EQ(FilledCells(g), shown);
}

INSTANTIATE_TEST_SUITE_P(Pieces, FingerAtRest,
                         ::testing::Values(RestCase{"S_1_0", 2, 2, 0.f, 0.f},
                                           RestCase{"S_4_2", 3, 4, 0.3f, -0.3f},
                                           RestCase{"S_3_0", 7, 0, -0.4f, 0.4f},
                                           RestCase{"S_5_0", 0, 5, 0.2f, 0.45f}));

// The nearest centre wins. At dx 0.51 the block is 0.51 pitch from column 4 but 0.49 from column
// 5, so it lands on column 5; at dy -0.51 it is below the middle line and lands on row 5.
struct GapCase {
    float dx, dy;  // where the first block rests, in cell pitches from the centre of cell (4, 4)
    int row, col;  // the cell it lands on
};

class DropOverAGap : public ::testing::TestWithParam<GapCase> {};

TEST_P(DropOverAGap, LandsOnTheNearestCell) {
    const GapCase c = GetParam();
    GamePlayScene g;
    g.Put(1, "S_1_0");
    const float pitch = g.At(0, 1).transform().position().x - g.At(0, 0).transform().position().x;
    const engine::Vector3 rest =
        g.At(4, 4).transform().position() + engine::Vector3(c.dx * pitch, c.dy * pitch, 0.f);
    const engine::Vector2 start = g.PiecePoint(1);
    g.Press(start);
    g.h.RunFor(0.2f);
    const engine::Vector3 offset = g.View(1).LstBabyShape()[0]->position() - GamePlayScene::World(start);
    const engine::Vector2 target = GamePlayScene::Screen(rest - offset);
    g.Move((start + target) * 0.5f);
    g.Move(target);
    g.h.RunFor(0.2f);
    EXPECT_TRUE(g.Drag(1).IsPreviewValid());
    g.Release(target);
    g.h.RunFor(0.3f);
    EXPECT_TRUE(g.Drag(1).IsOnBoard());
    EXPECT_EQ(FilledCells(g), (Cells{{c.row, c.col}}));
}

// A cell's picture is 0.48 pitch from its centre to its edge; beyond that, up to 0.5, is the gap.
INSTANTIATE_TEST_SUITE_P(Gaps, DropOverAGap,
                         ::testing::Values(GapCase{0.49f, 0.f, 4, 4},    // right gap, own half
                                           GapCase{0.51f, 0.f, 4, 5},    // right gap, neighbour's half
                                           GapCase{-0.49f, 0.f, 4, 4},   // left gap
                                           GapCase{0.f, 0.49f, 4, 4},    // gap above
                                           GapCase{0.f, -0.51f, 5, 4},   // gap below, next row's half
                                           GapCase{0.49f, 0.49f, 4, 4},  // the corner between four cells
                                           GapCase{0.51f, -0.51f, 5, 5}));

TEST(Drag, ASecondFingerDoesNotLiftASecondPiece) {
    GamePlayScene g;
    g.Put(0, "S_1_0");
    g.Put(2, "S_2_0");
    const engine::Vector2 first = g.PiecePoint(0), second = g.PiecePoint(2);
    // Both fingers go down before the same step, under pointer ids 0 and 1, so the second press
    // arrives while the first is already held.
    g.es.PointerDown(first, 0);
    g.es.PointerDown(second, 1);
    g.h.Step();
    g.es.PointerMove(first + engine::Vector2(0.f, 300.f), 0);
    g.es.PointerMove(second + engine::Vector2(0.f, 300.f), 1);
    g.h.RunFor(0.2f);
    EXPECT_TRUE(g.Drag(0).IsDragging());
    EXPECT_FALSE(g.Drag(2).IsPressed());
    EXPECT_FALSE(g.Drag(2).IsLifted());
    EXPECT_FALSE(g.Drag(2).IsDragging());
    EXPECT_FLOAT_EQ(g.View(2).transform().localScale().x, DraggableComponent::kTrayScale);
    g.es.PointerUp(first + engine::Vector2(0.f, 300.f), 0);
    g.es.PointerUp(second + engine::Vector2(0.f, 300.f), 1);
    g.h.RunFor(0.3f);
    EXPECT_FALSE(g.Drag(0).IsDragging());
}

TEST(Drag, AnEndDragAfterTheGameIsOverPlacesNothing) {
    GamePlayScene g;
    g.Put(1, "S_2_0");
    const engine::Vector2 finger = g.DragTo(1, 0, 0);
    ASSERT_TRUE(g.Drag(1).IsPreviewValid());
    // The game ends only after the preview is known to be valid, so the refused drop can be put
    // down to the game being over and not to a bad fit.
    g.board->SetIsGameOver(true);
    g.Release(finger);
    g.h.RunFor(0.3f);
    EXPECT_FALSE(g.At(0, 0).IsFill());
    EXPECT_FALSE(g.Drag(1).IsOnBoard());
    // A placed piece is no longer in use; this one still is, as it went back to the tray.
    EXPECT_TRUE(g.View(1).IsUse());
    EXPECT_FLOAT_EQ(g.View(1).transform().localScale().x, DraggableComponent::kTrayScale);
    EXPECT_FALSE(g.At(0, 0).GetSlotUI()->IsHighlighted());
}

TEST(Drag, PressIsIgnoredOnceTheGameIsOver) {
    GamePlayScene g;
    g.Put(1, "S_2_0");
    g.board->SetIsGameOver(true);
    g.Press(g.PiecePoint(1));
    g.h.RunFor(0.2f);
    EXPECT_FALSE(g.Drag(1).IsPressed());
    EXPECT_FALSE(g.Drag(1).IsLifted());
}

TEST(RotateMode, AQuickTapTurnsThePieceInsteadOfLiftingIt) {
    GamePlayScene g;
    g.Put(0, "S_4_2");
    GameConst::isRotateMode = true;
    const engine::Vector2 at = g.PiecePoint(0);
    g.Press(at);
    // A press of 0.1 s is too short to lift in rotate mode, so the release counts as a tap.
    g.h.RunFor(0.1f);
    EXPECT_FALSE(g.Drag(0).IsLifted());
    g.Release(at);
    // The wait lets the turn finish; the checks below expect a piece that is no longer rotating
    // and can be dragged again.
    g.h.RunFor(0.6f);
    EXPECT_EQ(g.View(0).CurrentShapeId(), 1);
    EXPECT_TRUE(g.View(0).IsRotated());
    EXPECT_FALSE(g.View(0).IsRotating());
    EXPECT_TRUE(g.Drag(0).CanDrag());
    EXPECT_FLOAT_EQ(g.View(0).transform().localScale().x, DraggableComponent::kTrayScale);
}

struct HoldCase {
    float hold;
    bool lifted;
};

class RotateModeHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(RotateModeHold, LiftsOnlyAfterMoreThanThreeTenthsOfASecond) {
    GamePlayScene g;
    g.Put(0, "S_4_2");
    GameConst::isRotateMode = true;
    const engine::Vector2 at = g.PiecePoint(0);
    g.Press(at);
    g.h.RunFor(GetParam().hold);
    // This is checked while the finger is still down, since the release would send a lifted piece
    // back to the tray.
    EXPECT_EQ(g.Drag(0).IsLifted(), GetParam().lifted);
    g.Release(at);
    g.h.RunFor(0.6f);
    // A hold that lifted the piece is no tap: nothing turns.
    EXPECT_EQ(g.View(0).CurrentShapeId(), GetParam().lifted ? 0 : 1);
}

// The cases lie on both sides of the limit: after 0.2 s the release turns the shape from id 0 to
// 1, while 0.35 s and 0.5 s lift it and leave the id at 0.
INSTANTIATE_TEST_SUITE_P(Holds, RotateModeHold,
                         ::testing::Values(HoldCase{0.2f, false}, HoldCase{0.35f, true},
                                           HoldCase{0.5f, true}));

// The coin change is signed, so a payment is negative.
struct SpendCase {
    int stock;
    int stockAfter;
    int coinChange;
};

class RotatedPiecePlaced : public ::testing::TestWithParam<SpendCase> {};

TEST_P(RotatedPiecePlaced, SpendsOneRotationFromStockOrCoins) {
    GamePlayScene g;
    DBController* db = DBController::Instance().Get();
    ASSERT_NE(db, nullptr);
    db->ROTATE_STOCK = GetParam().stock;
    // The changes are added up over every event, so a rotation paid for twice would show as -200
    // instead of -100.
    int coinChange = 0;
    EventHub::AddListener(EventId::CoinChange, [&](const std::any& a) {
        coinChange += EventHub::Arg<int>(a, EventId::CoinChange);
    });
    g.Put(0, "S_3_0");
    GameConst::isRotateMode = true;
    const engine::Vector2 at = g.PiecePoint(0);
    // Press and release without a wait make the quick tap that turns the piece.
    g.Press(at);
    g.Release(at);
    g.h.RunFor(0.6f);
    ASSERT_TRUE(g.View(0).IsRotated());
    // In rotate mode the piece has to be held before it lifts; a press as short as a tap would
    // turn it again and place nothing.
    const engine::Vector2 finger = g.DragTo(0, 1, 1, 0.45f);
    g.Release(finger);
    g.h.RunFor(0.2f);
    ASSERT_TRUE(g.Drag(0).IsOnBoard());
    EXPECT_EQ(GameState::rotateCount, 1);
    EXPECT_EQ(db->ROTATE_STOCK.Get(), GetParam().stockAfter);
    EXPECT_EQ(coinChange, GetParam().coinChange);
}

// Stock is used before coins: 1 goes to 0 and 3 goes to 2 with no coins spent, while an empty
// stock stays at 0 and costs 100 coins.
INSTANTIATE_TEST_SUITE_P(Stock, RotatedPiecePlaced,
                         ::testing::Values(SpendCase{1, 0, 0}, SpendCase{0, 0, -100}, SpendCase{3, 2, 0}));

}  // namespace
