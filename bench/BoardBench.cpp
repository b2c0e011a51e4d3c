// Speed of the board's bit tests on mid-game boards: the fit test, one move with its clears and
// the tray recheck that follows every move.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "game/board/model/BoardBits.h"
#include "game/board/model/BoardModel.h"
#include "game/foundation/model/ShapeLibrary.h"

namespace {

// Boards about 40 to 60 % full, the way a board looks after a few trays.
std::vector<BoardBits> MidGameBoards(int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<BoardBits> boards;
    for (int i = 0; i < count; ++i) {
        BoardBits b(10);
        const int fill = 40 + static_cast<int>(rng() % 21);
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 10; ++c) b.Set(r, c, static_cast<int>(rng() % 100) < fill);
        }
        boards.push_back(b);
    }
    return boards;
}

constexpr size_t kCases = 64;  // a power of two: the loops pick cases with a mask, not a division

// Every shipped rotation, repeated to fill kCases entries (shuffled so neighbours differ).
std::vector<const ShapeData*> AllRotations() {
    std::vector<const ShapeData*> all;
    for (const ScriptableShapeData& s : ShapeLibrary::Shipped().Shapes()) {
        for (const ShapeData& r : s.lstShapeData) all.push_back(&r);
    }
    std::vector<const ShapeData*> out;
    for (size_t i = 0; out.size() < kCases; ++i) out.push_back(all[(i * 37) % all.size()]);
    return out;
}

void BM_FitAnywhere(benchmark::State& state) {
    const auto boards = MidGameBoards(static_cast<int>(kCases), 7);
    const auto pieces = AllRotations();
    size_t i = 0;
    for (auto _ : state) {
        const BoardBits& b = boards[i & (kCases - 1)];
        const ShapeData& p = *pieces[(i >> 6) & (kCases - 1)];
        benchmark::DoNotOptimize(b.FitsAnywhere(p.mask));
        ++i;
    }
}
BENCHMARK(BM_FitAnywhere);

void BM_FirstFit(benchmark::State& state) {
    const auto boards = MidGameBoards(static_cast<int>(kCases), 7);
    const auto pieces = AllRotations();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(boards[i & (kCases - 1)].FirstFit(pieces[(i >> 6) & (kCases - 1)]->mask));
        ++i;
    }
}
BENCHMARK(BM_FirstFit);

struct Move {
    BoardBits board;
    const ShapeData* piece;
    BoardCell anchor;
};

// Moves that fit and complete at least the row of the piece's first block: the rest of that
// row is filled, the other cells are a mid-game board.
std::vector<Move> Moves() {
    std::mt19937 rng(11);
    const auto pieces = AllRotations();
    std::vector<Move> moves;
    auto boards = MidGameBoards(static_cast<int>(kCases), 3);
    for (size_t i = 0; i < kCases; ++i) {
        BoardBits b = boards[i];
        const ShapeData* p = pieces[i];
        const int r0 = static_cast<int>(rng() % (11 - p->mask.height));
        const int c0 = static_cast<int>(rng() % (11 - p->mask.width));
        const BoardCell anchor{r0 + p->mask.anchorRow, c0 + p->mask.anchorCol};
        for (int c = 0; c < 10; ++c) b.Set(anchor.row, c, true);
        for (int k = 0; k < p->mask.blockCount; ++k) b.Set(r0 + p->mask.dx[k], c0 + p->mask.dy[k], false);
        moves.push_back({b, p, anchor});
    }
    return moves;
}

// Random moves: a mid-game board, a piece and one of the anchors where it fits (most complete
// nothing, some complete a line or two).
std::vector<Move> RandomMoves() {
    std::mt19937 rng(13);
    const auto pieces = AllRotations();
    std::vector<Move> moves;
    auto boards = MidGameBoards(static_cast<int>(kCases) * 4, 9);
    for (size_t i = 0; moves.size() < kCases && i < boards.size(); ++i) {
        const ShapeData* p = pieces[(i * 7) & (kCases - 1)];
        const auto fits = boards[i].AllFits(p->mask);
        if (fits.empty()) continue;
        moves.push_back({boards[i], p, fits[rng() % fits.size()]});
    }
    for (size_t i = 0; moves.size() < kCases; ++i) moves.push_back(moves[i]);
    return moves;
}

// One move with its clears, on a copy of the board as the game keeps it.
void BM_PlaceClear(benchmark::State& state, bool alwaysClears) {
    const auto moves = alwaysClears ? Moves() : RandomMoves();
    size_t i = 0;
    int lines = 0;
    for (auto _ : state) {
        const Move& m = moves[i & (kCases - 1)];
        BoardBits b = m.board;
        const LineSet done = b.PlaceAndClear(m.piece->mask, m.anchor.row, m.anchor.col);
        lines += done.Count();
        benchmark::DoNotOptimize(b);
        ++i;
    }
    state.counters["lines/move"] = benchmark::Counter(lines, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_PlaceClear, random, false);
BENCHMARK_CAPTURE(BM_PlaceClear, clearing, true);

// After a move every tray piece is tested again (greyed out when it fits nowhere).
void BM_Recheck(benchmark::State& state) {
    const auto boards = MidGameBoards(static_cast<int>(kCases), 5);
    const auto pieces = AllRotations();
    size_t i = 0;
    for (auto _ : state) {
        const BoardBits& b = boards[i & (kCases - 1)];
        const size_t k = (i >> 6) * 3;
        const bool a = b.FitsAnywhere(pieces[k & (kCases - 1)]->mask);
        const bool c = b.FitsAnywhere(pieces[(k + 1) & (kCases - 1)]->mask);
        const bool d = b.FitsAnywhere(pieces[(k + 2) & (kCases - 1)]->mask);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(d);
        ++i;
    }
}
BENCHMARK(BM_Recheck);

}  // namespace
