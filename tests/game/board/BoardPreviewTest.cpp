/*
 * Checks what the board shows while a piece is held over it, and the rules of fit and line
 * completion behind that. The rig fills cells and shows a piece; HighLight previews a drop at an
 * anchor slot, and the tests read the result back from the slot and shape UI. A preview may change
 * only what is displayed: fills, guard images, the model's bits and the full-line lists must stay
 * as they were. The TurnOffAllHighlight event takes a preview down again.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/game/board/BoardRig.h"

using boardtest::BoardRig;

namespace {

struct SlotSnapshot {
    std::vector<bool> fill;
    std::vector<bool> guard;
    BoardBits bits;
};

// Records the same board from the slots, their UI and the model, so a change made to just one of
// them is noticed. The loops assume an edge of 10, the rig's default.
SlotSnapshot Snapshot(const BoardRig& rig) {
    SlotSnapshot s;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            s.fill.push_back(rig.At(r, c).IsFill());
            s.guard.push_back(rig.UI(r, c).ImgGuardGem->enabled());
        }
    s.bits = rig.board->Model().Bits();
    return s;
}

std::set<std::pair<int, int>> Where(const BoardRig& rig, bool (*shown)(SlotUI&)) {
    std::set<std::pair<int, int>> out;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            if (shown(rig.UI(r, c))) out.insert({r, c});
    return out;
}
// The flag alone is not enough: the tint must also be visible, so a slot marked as highlighted
// with a faded image does not count.
bool Tinted(SlotUI& ui) {
    return ui.IsHighlighted() && ui.ImgHightlight->alpha() > 0.29f;
}
bool ClearShown(SlotUI& ui) {
    return ui.IsClearPreviewShown();
}

// Column 0 filled down to row 6 and row 9 filled from column 1: the corner piece ###/#../#..
// dropped on (7, 0) completes column 0 and row 9 at once, with two of its blocks in neither line.
struct CrossFixture : ::testing::Test {
    BoardRig rig;
    void SetUp() override {
        // Column 0 now lacks rows 7 to 9 and row 9 lacks only column 0. The cell (9,0) belongs to
        // both lines, so one drop finishes both.
        for (int r = 0; r <= 6; ++r) rig.Fill(r, 0);
        for (int c = 1; c < 10; ++c) rig.Fill(9, c);
        rig.FillGem(9, 5, GemType::BLUE, 2);
        rig.ShowPiece("S_5_1");
    }
};

TEST_F(CrossFixture, PreviewTintsTheDropAndShowsNineteenClearCellsWithoutTouchingTheBoard) {
    // Must be taken before HighLight, or it would already contain whatever the preview changed.
    const SlotSnapshot before = Snapshot(rig);
    Slot& anchor = rig.At(7, 0);
    ASSERT_TRUE(rig.board->IsCanPlaceOnDrag(&anchor, rig.piece->GetShapeData()));
    rig.board->HighLight(&anchor, rig.piece);

    EXPECT_EQ(Where(rig, Tinted), (std::set<std::pair<int, int>>{{7, 0}, {7, 1}, {7, 2}, {8, 0}, {9, 0}}));
    std::set<std::pair<int, int>> clear;
    // Two lines of ten share the corner (9,0), which the set keeps once: 10 + 10 - 1 = 19. The
    // cells the piece has yet to fill are included.
    for (int i = 0; i < 10; ++i) {
        clear.insert({i, 0});
        clear.insert({9, i});
    }
    ASSERT_EQ(clear.size(), 19u);
    EXPECT_EQ(Where(rig, ClearShown), clear);

    // Blocks 0 (7,0), 3 (8,0) and 4 (9,0) lie in a completed line; 1 and 2 do not.
    ShapeUI& ui = *rig.piece->GetShapeUI();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ui.IsHighlightShown(i), i == 0 || i == 3 || i == 4) << "block " << i;

    const SlotSnapshot after = Snapshot(rig);
    EXPECT_EQ(after.fill, before.fill);
    EXPECT_EQ(after.guard, before.guard);
    EXPECT_EQ(after.bits, before.bits);
    // HighLight works out the completed lines without entering them in these lists, which the
    // CheckFullFill calls write to.
    EXPECT_TRUE(rig.board->lstFullFillRow.empty());
    EXPECT_TRUE(rig.board->lstFullFillCol.empty());
}

TEST_F(CrossFixture, TurnOffAllHighlightClearsEveryPreview) {
    rig.board->HighLight(&rig.At(7, 0), rig.piece);
    // The effects are read straight after the push with no frame in between, so the event has to
    // be handled on the spot.
    EventHub::PushEvent(EventId::TurnOffAllHighlight);
    EXPECT_TRUE(Where(rig, Tinted).empty());
    EXPECT_TRUE(Where(rig, ClearShown).empty());
    EXPECT_FLOAT_EQ(rig.UI(7, 0).ImgHightlight->alpha(), 0.f);
}

TEST_F(CrossFixture, AnewPreviewSwitchesOffTheOldPieceHighlightsFirst) {
    rig.board->HighLight(&rig.At(7, 0), rig.piece);
    EventHub::PushEvent(EventId::TurnOffAllHighlight);
    // Here the piece would cover (0,5) to (0,7), (1,5) and (2,5). Any block still highlighted
    // would be left over from the first preview.
    rig.board->HighLight(&rig.At(0, 5), rig.piece);  // completes nothing
    ShapeUI& ui = *rig.piece->GetShapeUI();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(ui.IsHighlightShown(i));
    EXPECT_TRUE(Where(rig, ClearShown).empty());
}

TEST_F(CrossFixture, CompletionTestsListEachLineOnce) {
    for (int r = 7; r <= 9; ++r) rig.Fill(r, 0);
    EXPECT_TRUE(rig.board->CheckFullFillRow(9));
    // Asking again still answers true, yet the row must not be listed twice. The failed checks
    // below, including column 10 just past the last index, add nothing either.
    EXPECT_TRUE(rig.board->CheckFullFillRow(9));
    EXPECT_TRUE(rig.board->CheckFullFillCol(0));
    EXPECT_FALSE(rig.board->CheckFullFillRow(8));
    EXPECT_FALSE(rig.board->CheckFullFillCol(10));
    EXPECT_EQ(rig.board->lstFullFillRow, std::vector<int>{9});
    EXPECT_EQ(rig.board->lstFullFillCol, std::vector<int>{0});
}

// The rotation is an index into the shape's lstShapeData; row and col give the anchor slot, from
// which the blocks are placed.
struct FitCase {
    const char* shape;
    int rotation;
    int row;
    int col;
    bool fits;
};

class FitOnDrag : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitOnDrag, FollowsTheGridBoundsAndTheFilledCells) {
    // Each case gets a fresh board with (5,5) as its only obstacle. A row of three anchored at
    // (5,3) runs over columns 3 to 5 and hits it; at (5,6) it covers 6 to 8 and just clears it.
    BoardRig rig;
    rig.Fill(5, 5);
    const FitCase& c = GetParam();
    const ShapeData& shape = BoardRig::Shape(c.shape).lstShapeData[static_cast<size_t>(c.rotation)];
    EXPECT_EQ(rig.board->IsCanPlaceOnDrag(&rig.At(c.row, c.col), &shape), c.fits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitOnDrag,
    ::testing::Values(FitCase{"S_3_0", 0, 0, 7, true},   // ### ends on the last column
                      FitCase{"S_3_0", 0, 0, 8, false},  // one column past the right edge
                      FitCase{"S_3_0", 1, 8, 0, false},  // vertical, one row past the bottom
                      FitCase{"S_3_0", 1, 7, 9, true},
                      FitCase{"S_3_0", 0, 5, 3, false},  // over the filled cell
                      FitCase{"S_3_0", 0, 5, 6, true},
                      // .#/.#/## anchors on its top block; the bottom-left block lands one column left.
                      FitCase{"S_4_3", 0, 0, 0, false}, FitCase{"S_4_3", 0, 0, 1, true}));

TEST(FitOnDrag, NoSlotOrNoBlocksNeverFits) {
    BoardRig rig;
    const ShapeData& dot = BoardRig::Shape("S_1_0").lstShapeData[0];
    // A shape without blocks has nothing that could collide, so a plain loop over its blocks would
    // call it a fit; it has to be refused explicitly.
    ShapeData empty;
    EXPECT_FALSE(rig.board->IsCanPlaceOnDrag(nullptr, &dot));
    EXPECT_FALSE(rig.board->IsCanPlaceOnDrag(&rig.At(0, 0), nullptr));
    EXPECT_FALSE(rig.board->IsCanPlaceOnDrag(&rig.At(0, 0), &empty));
    EXPECT_FALSE(rig.board->IsCanPlace(&empty));
}

class OneFreeSlot : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(OneFreeSlot, OnlyADotFitsAndItIsTheOnlyNonFillSlot) {
    BoardRig rig;
    const auto [row, col] = GetParam();
    // Fills 99 of the 100 cells. Whatever fits now must fit in the single free cell, whether that
    // is in a corner or in the middle.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            if (r != row || c != col) rig.Fill(r, c);
    EXPECT_TRUE(rig.board->IsCanPlace(&BoardRig::Shape("S_1_0").lstShapeData[0]));
    EXPECT_FALSE(rig.board->IsCanPlace(&BoardRig::Shape("S_2_0").lstShapeData[0]));
    EXPECT_EQ(rig.board->GetNonFillSlots(), std::vector<Slot*>{&rig.At(row, col)});
}

INSTANTIATE_TEST_SUITE_P(Corners, OneFreeSlot,
                         ::testing::Values(std::pair{0, 0}, std::pair{4, 7}, std::pair{9, 9},
                                           std::pair{9, 0}));

// With an edge of 8 the last valid index is 7: a row of three may start at column 5 but not at 6,
// and SlotAt(8, 0) has no slot to return.
TEST(BoardSize, BoundsAndLinesFollowTheConfiguredEdge) {
    BoardRig rig(8);
    const ShapeData& line3 = BoardRig::Shape("S_3_0").lstShapeData[0];
    EXPECT_EQ(rig.board->GridSize(), 8);
    EXPECT_EQ(rig.board->gridParent->childCount(), 64);
    EXPECT_TRUE(rig.board->IsCanPlaceOnDrag(&rig.At(7, 5), &line3));
    EXPECT_FALSE(rig.board->IsCanPlaceOnDrag(&rig.At(7, 6), &line3));
    EXPECT_EQ(rig.board->SlotAt(8, 0), nullptr);
    // Five filled cells plus the three of the piece make 8, a full row only if the line length
    // follows the configured edge rather than the default 10.
    for (int c = 0; c < 5; ++c) rig.Fill(7, c);
    rig.ShowPiece("S_3_0");
    rig.board->HighLight(&rig.At(7, 5), rig.piece);
    EXPECT_TRUE(rig.UI(7, 0).IsClearPreviewShown());
    EXPECT_FALSE(rig.board->CheckFullFillRow(7));  // the preview filled nothing
    for (int c = 5; c < 8; ++c) rig.Fill(7, c);
    EXPECT_TRUE(rig.board->CheckFullFillRow(7));
}

// The free cells are (2,1), (2,8) and (7,0). The expected vector fixes their order as well as
// their number: by row first, then by column within a row.
TEST(NonFillSlots, RowByRowThenColumnByColumn) {
    BoardRig rig;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            if (!((r == 2 && c == 8) || (r == 2 && c == 1) || (r == 7 && c == 0))) rig.Fill(r, c);
    EXPECT_EQ(rig.board->GetNonFillSlots(),
              (std::vector<Slot*>{&rig.At(2, 1), &rig.At(2, 8), &rig.At(7, 0)}));
}

}  // namespace
