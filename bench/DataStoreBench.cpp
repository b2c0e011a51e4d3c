// What a setter of the data store costs: the 800-level progress record
// (serialised and written on every store of GAME_DATA) and one coin change.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "game/foundation/DataStore.h"

namespace {

namespace fs = std::filesystem;

// A data store on a real SQLite file in a temporary folder, opened and started up before any
// timing begins. The process id in the folder name keeps benchmark processes running at once
// apart, and removing the folder lets the next benchmark in this process begin with a new file.
struct BenchStore {
    BenchStore() {
        dir = fs::temp_directory_path() / ("tessera-bench-db-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        engine::Log::SetConsoleEnabled(false);
        store = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
        db = std::make_unique<DataStore>(*store);
        db->RunStartUp();
    }
    ~BenchStore() {
        // `db` was built on *store, so it goes first; the folder is removed only after both are
        // gone.
        db.reset();
        store.reset();
        fs::remove_all(dir);
        engine::Log::SetConsoleEnabled(true);
    }
    fs::path dir;
    std::unique_ptr<engine::SqliteKeyValueStore> store;
    std::unique_ptr<DataStore> db;
};

// Times each step by hand, because percentiles need the single samples and not just a mean.
// Benchmarks using it must be registered with UseManualTime, or the reported time would include
// the bookkeeping here.
template <class Fn>
void TimeEach(benchmark::State& state, Fn&& step) {
    std::vector<double> micros;
    micros.reserve(1 << 18);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    // With no samples, size() - 1 would wrap around and the indexing below would read past the
    // end.
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    // Indexes into the sorted samples: with 200 of them, p50 is entry 100 and p99 entry 198.
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void BM_StoreGameDataRecord(benchmark::State& state) {
    BenchStore b;
    DATA data = DATA::Default();
    int level = 0;
    state.counters["json_bytes"] = static_cast<double>(RecordToJsonText(data).size());
    TimeEach(state, [&] {
        // One win: the next level opens, and the whole record is stored again.
        level = (level + 1) % 800;
        // Levels sit in groups of 100, so level 234 is entry 34 of group 2; after 799 the count
        // returns to 0.
        data.lstGameModeDatas[level / 100].lstLevelInfos[level % 100].tickBox = kTickUnlocked;
        b.db->GAME_DATA = data;
    });
}
BENCHMARK(BM_StoreGameDataRecord)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StoreCoinWrite(benchmark::State& state) {
    BenchStore b;
    TimeEach(state, [&] { b.db->COIN += 1; });
}
BENCHMARK(BM_StoreCoinWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Serialising alone, without a store, to set against the full write in BM_StoreGameDataRecord.
void BM_SerialiseGameDataRecord(benchmark::State& state) {
    const DATA data = DATA::Default();
    for (auto _ : state) benchmark::DoNotOptimize(RecordToJsonText(data));
}
BENCHMARK(BM_SerialiseGameDataRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
