// The move on the plain model asks nothing of the heap: its results live in fixed-size lists.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/board/model/BoardModel.h"
#include "game/foundation/model/ShapeLibrary.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Every allocation of this test program is counted; the tests read the count around one call.
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

TEST(BoardModelAllocations, AMoveWithGemsAndClearsAllocatesNothing) {
    // A bar completing row 0 and column 0, with gems on the board and on the piece.
    BoardModel board(10);
    for (int c = 4; c < 10; ++c) board.SetBlock(0, c);
    for (int r = 1; r < 10; ++r) board.SetBlock(r, 0);
    board.SetGem(0, 7, GemType::BLUE, 0);
    board.SetGem(5, 0, GemType::GREEN, 3);
    const ShapeData bar = ShapeData::FromCells(0, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    const std::vector<GemOnCoor> gems{{{0.f, 2.f}, 0}};
    const std::vector<int> layers{0, 0, 2, 0};

    const long before = gAllocations.load();
    const MoveResult move = board.Place(bar, 0, 0, gems, GemType::ORANGE, layers);
    const long during = gAllocations.load() - before;

    EXPECT_EQ(during, 0);
    ASSERT_TRUE(move.placed);
    EXPECT_EQ(move.lines, 2);
    EXPECT_EQ(move.clear.collected, 1);  // the bare blue gem; the green one and the piece's keep layers
    EXPECT_TRUE(board.At(0, 2).isGem);
}

TEST(BoardModelAllocations, TheClearStepAllocatesNothing) {
    BoardModel board(10);
    for (int c = 0; c < 10; ++c) board.SetBlock(3, c);
    const int rows[] = {3};
    ClearResult clear;
    const long before = gAllocations.load();
    board.ClearLines(rows, {}, clear);
    EXPECT_EQ(gAllocations.load() - before, 0);
    EXPECT_EQ(clear.visits.size(), 10);
}

}  // namespace
