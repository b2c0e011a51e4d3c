// Speed of the board's whole move on its plain model: the piece placed with its gems, the lines
// it completes listed in order, and the clearing walk over them. BoardModel::Place is the two
// calls the board component makes for a move, PlacePiece then ClearLines, on the same kernels.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "game/board/model/BoardModel.h"
#include "game/foundation/model/ShapeLibrary.h"

namespace {

constexpr size_t kMoves = 64;  // a power of two: the loops pick cases with a mask, not a division

// Every shipped rotation, repeated to fill kMoves entries (shuffled so neighbours differ).
std::vector<const ShapeData*> Rotations() {
    std::vector<const ShapeData*> all;
    for (const ScriptableShapeData& s : ShapeLibrary::Shipped().Shapes()) {
        for (const ShapeData& r : s.lstShapeData) all.push_back(&r);
    }
    std::vector<const ShapeData*> out;
    for (size_t i = 0; out.size() < kMoves; ++i) out.push_back(all[(i * 37) % all.size()]);
    return out;
}

struct ModelMove {
    BoardModel board;
    const ShapeData* piece = nullptr;
    BoardCell anchor;
};

// Mid-game boards (40 to 60 % full) where the move fits and completes at least the row of the
// piece's first block. With `gems`, about one filled cell in six is a gem, some under guards.
std::vector<ModelMove> ModelMoves(bool gems) {
    std::mt19937 rng(11);
    const auto pieces = Rotations();
    std::vector<ModelMove> moves;
    for (size_t i = 0; i < kMoves; ++i) {
        BoardModel b(10);
        const int fill = 40 + static_cast<int>(rng() % 21);
        const ShapeData* p = pieces[i];
        const int r0 = static_cast<int>(rng() % (11 - p->mask.height));
        const int c0 = static_cast<int>(rng() % (11 - p->mask.width));
        const BoardCell anchor{r0 + p->mask.anchorRow, c0 + p->mask.anchorCol};
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 10; ++c) {
                if (r != anchor.row && static_cast<int>(rng() % 100) >= fill) continue;
                if (gems && rng() % 6 == 0)
                    b.SetGem(r, c, kGemColours[rng() % 4], static_cast<int>(rng() % 4));
                else
                    b.SetBlock(r, c);
            }
        }
        for (int k = 0; k < p->mask.blockCount; ++k) b.SetEmpty(r0 + p->mask.dx[k], c0 + p->mask.dy[k]);
        moves.push_back({b, p, anchor});
    }
    return moves;
}

void RunMoves(benchmark::State& state, bool gems) {
    const auto moves = ModelMoves(gems);
    size_t i = 0;
    int lines = 0;
    for (auto _ : state) {
        const ModelMove& m = moves[i & (kMoves - 1)];
        BoardModel model = m.board;
        const MoveResult move = model.Place(*m.piece, m.anchor.row, m.anchor.col);
        lines += move.lines;
        benchmark::DoNotOptimize(&move);
        benchmark::DoNotOptimize(model);
        ++i;
    }
    state.counters["lines/move"] = benchmark::Counter(lines, benchmark::Counter::kAvgIterations);
}

void BM_BoardModelPlace(benchmark::State& state) {
    RunMoves(state, false);
}
BENCHMARK(BM_BoardModelPlace);

void BM_BoardModelPlaceGems(benchmark::State& state) {
    RunMoves(state, true);
}
BENCHMARK(BM_BoardModelPlaceGems);

}  // namespace
