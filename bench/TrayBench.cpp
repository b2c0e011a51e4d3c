// Speed of making one tray with each generation rule on mid-game boards.
// Besides the mean time per tray, each tray is timed on its own and the median
// and 99th percentile are reported as p50_us and p99_us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/board/model/DifficultyModel.h"
#include "game/foundation/model/ShapeLibrary.h"

namespace {
// Random boards 30..60 % full, with one cell of every full line emptied.
std::vector<BoardBits> MidGameBoards(int count) {
    engine::SeededRandom random(2024);
    std::vector<BoardBits> boards;
    for (int i = 0; i < count; ++i) {
        const int fill = 30 + i % 31;
        BoardBits b(10);
        for (int r = 0; r < 10; ++r) {
            for (int c = 0; c < 10; ++c) b.Set(r, c, random.RangeInt(0, 100) < fill);
        }
        for (int r = 0; r < 10; ++r) {
            if (b.RowBits(r) == 0x3ff) b.Set(r, random.RangeInt(0, 10), false);
        }
        for (int c = 0; c < 10; ++c) {
            bool full = true;
            for (int r = 0; r < 10; ++r) full = full && b.Get(r, c);
            if (full) b.Set(random.RangeInt(0, 10), c, false);
        }
        boards.push_back(b);
    }
    return boards;
}

DifficultySettings Only(int rule) {
    DifficultySettings s;
    for (int level = 0; level < 3; ++level) {
        DifficultySettings::Difficulty d;
        for (int r = 1; r <= 8; ++r) d.weights.push_back({static_cast<WeightName>(r), r == rule ? 1.f : 0.f});
        s.difficulties.push_back(d);
    }
    return s;
}

void BM_TrayRule(benchmark::State& state) {
    engine::Log::SetEnabled(false);  // the rules log every tray; keep the console out of the timing
    const int rule = static_cast<int>(state.range(0));
    const ShapeLibrary& lib = ShapeLibrary::Shipped();
    const auto& prob = lib.TrayProbability().lstShapeProb;
    std::vector<ShapeProb> list(prob.begin(), prob.begin() + std::min<size_t>(27, prob.size()));
    static const std::vector<BoardBits> boards = MidGameBoards(512);
    DifficultyModel model(Only(rule), Only(rule), {}, 10);
    DifficultyInputs inputs;
    inputs.playMode = PlayMode::ClassicNew;
    engine::SeededRandom random(7);
    std::vector<double> micros;
    micros.reserve(1 << 16);
    size_t i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto out = model.GenerateShapeByDifficulty(boards[i++ % boards.size()], list, inputs, random);
        benchmark::DoNotOptimize(out);
        const auto end = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    if (!micros.empty()) {
        auto at = [&](int percent) {
            auto it = micros.begin() + static_cast<long>(micros.size() * percent / 100);
            std::nth_element(micros.begin(), it, micros.end());
            return *it;
        };
        state.counters["p50_us"] = at(50);
        state.counters["p99_us"] = at(99);
    }
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_TrayRule)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);
}  // namespace
