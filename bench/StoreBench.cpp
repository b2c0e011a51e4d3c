// Cost of one committed write on the on-disk key-value store, with the
// percentiles that matter for a setter called in the middle of a frame.
// The writes here never pause, so the checkpointer's thread never finds a moment
// to run: the log grows until the writer folds it in itself, once every
// catch-up length, and that fold is the maximum.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchDir() {
    fs::path dir = fs::temp_directory_path() / ("tessera-bench-store-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
}

void BM_StoreWrite(benchmark::State& state) {
    const fs::path dir = BenchDir();
    {
        auto store = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
        // A store the size of a real save: a few dozen keys, one of them large.
        for (int i = 0; i < 40; ++i) store->SetString("KEY_" + std::to_string(i), std::string(64, 'v'));
        std::vector<double> micros;
        micros.reserve(1 << 20);
        int value = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const bool ok = store->SetInt("COIN", ++value);
            const auto end = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(ok);
            const double seconds = std::chrono::duration<double>(end - start).count();
            state.SetIterationTime(seconds);
            micros.push_back(seconds * 1e6);
        }
        ReportPercentiles(state, micros);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StoreWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
