// Speed of the board's bit tests on mid-game boards: the fit test (the scan that greys out tray
// pieces and finds the end of the game), one move with its clears and the tray recheck that
// follows every move.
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

// Every shipped rotation once.
std::vector<const ShapeData*> Shipped() {
    std::vector<const ShapeData*> all;
    for (const ScriptableShapeData& s : ShapeLibrary::Shipped().Shapes()) {
        for (const ShapeData& r : s.lstShapeData) all.push_back(&r);
    }
    return all;
}

// Every shipped rotation, repeated to fill kCases entries (shuffled so neighbours differ).
std::vector<const ShapeData*> AllRotations() {
    const auto all = Shipped();
    std::vector<const ShapeData*> out;
    for (size_t i = 0; out.size() < kCases; ++i) out.push_back(all[(i * 37) % all.size()]);
    return out;
}

// The fit scans' cases: more mid-game boards than the last-level cache holds (2^22 of them, 64 MB
// at 16 bytes a board), each with a piece drawn at random from the shipped rotations, so neither
// the board nor the piece of one call tells anything about the next. Built once for all scans.
struct ColdCases {
    static constexpr size_t kCount = size_t{1} << 22;
    std::vector<BoardBits> boards;
    std::vector<const PieceMask*> pieces;  // one per board

    static const ColdCases& Get() {
        static const ColdCases cases = [] {
            ColdCases c;
            std::mt19937_64 rng(7);
            const auto all = Shipped();
            c.boards.reserve(kCount);
            c.pieces.reserve(kCount);
            for (size_t i = 0; i < kCount; ++i) {
                // 40 to 60 % full: each cell is filled when a byte of chance falls below the fill.
                const uint64_t fill = 102 + rng() % 52;
                BoardBits b(10);
                for (int r = 0; r < 10; ++r) {
                    uint64_t bytes = rng();
                    for (int col = 0; col < 10; ++col) {
                        if (col == 8) bytes = rng();
                        b.Set(r, col, (bytes & 0xFF) < fill);
                        bytes >>= 8;
                    }
                }
                c.boards.push_back(b);
                c.pieces.push_back(&all[rng() % all.size()]->mask);
            }
            return c;
        }();
        return cases;
    }
};

void BM_FitAnywhere(benchmark::State& state) {
    const ColdCases& cases = ColdCases::Get();
    size_t i = 0;
    int fits = 0;
    for (auto _ : state) {
        const size_t k = i & (ColdCases::kCount - 1);
        const bool fit = cases.boards[k].FitsAnywhere(*cases.pieces[k]);
        benchmark::DoNotOptimize(fit);
        fits += fit;
        ++i;
    }
    state.counters["fits"] = benchmark::Counter(fits, benchmark::Counter::kAvgIterations);
    state.counters["board_bytes"] = sizeof(BoardBits);
}
BENCHMARK(BM_FitAnywhere);

void BM_FirstFit(benchmark::State& state) {
    const ColdCases& cases = ColdCases::Get();
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i & (ColdCases::kCount - 1);
        benchmark::DoNotOptimize(cases.boards[k].FirstFit(*cases.pieces[k]));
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

// After a move every tray piece is tested again (greyed out when it fits nowhere): three
// random pieces on one board.
void BM_Recheck(benchmark::State& state) {
    const ColdCases& cases = ColdCases::Get();
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i & (ColdCases::kCount - 1);
        const BoardBits& b = cases.boards[k];
        const bool a = b.FitsAnywhere(*cases.pieces[k]);
        const bool c = b.FitsAnywhere(*cases.pieces[(k + 1) & (ColdCases::kCount - 1)]);
        const bool d = b.FitsAnywhere(*cases.pieces[(k + 2) & (ColdCases::kCount - 1)]);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(d);
        ++i;
    }
}
BENCHMARK(BM_Recheck);

}  // namespace
