// Speed of the engine core's frame: waiting routines, per-frame updates, weak
// handle reads, making and destroying objects, and finding components by type.
#include <benchmark/benchmark.h>

#include "engine/core/Harness.h"

namespace {

using namespace engine;

Routine WaitForever(const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
}

Routine WaitLong() {
    co_await WaitForSeconds(1e9f);
}

// One frame of the loop with 1,000 routines waiting (half on a predicate, half on time).
void BM_FrameRoutines(benchmark::State& state) {
    Harness harness;
    bool never = false;
    auto& owner = GameObject::Create("Owner").AddComponent<Behaviour>();
    for (int i = 0; i < 500; ++i) {
        owner.StartRoutine(WaitForever(&never), "pred");
        owner.StartRoutine(WaitLong(), "time");
    }
    harness.Step();
    for (auto _ : state) harness.Step();
    state.counters["routines"] = static_cast<double>(harness.engine().routines().Count());
}
BENCHMARK(BM_FrameRoutines);

struct Ticker : Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// One frame with 1,000 behaviours that have an Update.
void BM_FrameUpdates(benchmark::State& state) {
    Harness harness;
    for (int i = 0; i < 1000; ++i) GameObject::Create("T").AddComponent<Ticker>();
    harness.Step();
    for (auto _ : state) harness.Step();
}
BENCHMARK(BM_FrameUpdates);

void BM_RefGet(benchmark::State& state) {
    Harness harness;
    Ref<Ticker> ref(GameObject::Create("T").AddComponent<Ticker>());
    for (auto _ : state) benchmark::DoNotOptimize(ref.Get());
}
BENCHMARK(BM_RefGet);

// Making an object with a component and destroying it at the frame's end.
void BM_CreateDestroyObject(benchmark::State& state) {
    Harness harness;
    for (auto _ : state) {
        auto& go = GameObject::Create("Temp");
        go.AddComponent<Ticker>();
        Destroy(go);
        harness.Step();
    }
}
BENCHMARK(BM_CreateDestroyObject);

struct Marker : Behaviour {};
struct SpecialTicker : Ticker {};

// A search by type over 1,000 objects whose tree does not change between searches.
void BM_FindObjectOfType(benchmark::State& state) {
    Harness harness;
    for (int i = 0; i < 1000; ++i) GameObject::Create("T").AddComponent<Ticker>();
    GameObject::Create("M").AddComponent<Marker>();
    harness.Step();
    for (auto _ : state) benchmark::DoNotOptimize(FindObjectOfType<Marker>());
}
BENCHMARK(BM_FindObjectOfType);

// GetComponent by a base class on an object with a few components.
void BM_GetComponentByBase(benchmark::State& state) {
    Harness harness;
    auto& go = GameObject::Create("T");
    go.AddComponent<Marker>();
    go.AddComponent<Marker>();
    go.AddComponent<SpecialTicker>();
    for (auto _ : state) benchmark::DoNotOptimize(go.GetComponent<Ticker>());
}
BENCHMARK(BM_GetComponentByBase);

}  // namespace
