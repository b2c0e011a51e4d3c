// The journey map of one collection: building its 23 items (46 levels with their nodes, lines
// and numbers) headless, and showing a collection on a built map (fills and marks).
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/ui/UISystem.h"
#include "game/ui/JourneyMap.h"
#include "scenes/ModeScreens.h"
#include "scenes/ModeSprites.h"
#include "scenes/UIBuilder.h"

using namespace engine;

namespace {
// Times building the journey items and then updating them for changing levels. Each benchmark
// makes its own fixture, which silences the console, installs the UI system on its engine and
// registers the sprites before it makes the canvas that the content hangs under.
struct MapFixture {
    MapFixture() {
        Log::SetConsoleEnabled(false);
        UISystem::Install(h.engine());
        scenes::RegisterModeSprites();
        canvas = &scenes::MakeCanvas("Canvas").transform();
    }
    // As a member it is constructed before the constructor body runs, which already needs its
    // engine.
    Harness h{1080, 1920};
    Transform* canvas = nullptr;
};
}  // namespace

static void BM_BuildJourneyMap(benchmark::State& state) {
    MapFixture f;
    for (auto _ : state) {
        GameObject& content = scenes::MakeRect("Content", *f.canvas, 0, 0, 1080, scenes::JourneyMapHeight());
        benchmark::DoNotOptimize(scenes::BuildJourneyItems(content.transform()));
        // Destroying the content and stepping the engine are kept off the clock; making the
        // content rect is still timed along with its items.
        state.PauseTiming();
        Destroy(content);
        f.h.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildJourneyMap)->Unit(benchmark::kMillisecond);

static void BM_ShowJourneyCollection(benchmark::State& state) {
    MapFixture f;
    GameObject& content = scenes::MakeRect("Content", *f.canvas, 0, 0, 1080, scenes::JourneyMapHeight());
    const auto items = scenes::BuildJourneyItems(content.transform());
    int level = 1;
    for (auto _ : state) {
        for (const auto& item : items) item->FillLevelComplete(level);
        // Runs from 1 to 47 and wraps: 46 % 47 + 1 is 47, then 47 % 47 + 1 is 1.
        level = level % 47 + 1;
    }
}
BENCHMARK(BM_ShowJourneyCollection)->Unit(benchmark::kMicrosecond);
