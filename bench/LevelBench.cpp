// Speed of the level set-up paths: reading a layout, planning a board gem batch, and one greedy
// bot game (the level generator plays three per candidate layout).
#include <benchmark/benchmark.h>

#include "game/levels/model/GemSpawnPlanner.h"
#include "game/levels/model/LayoutLoader.h"
#include "game/levels/model/LevelBot.h"
#include "game/levels/model/LevelContentRandom.h"
#include "game/levels/model/LevelGenerator.h"

namespace {

// Times three parts of level set-up on fixed inputs: parsing a layout text, planning gems for a
// board, and letting the bot play a whole game. Layouts are made with the generator's constant
// content seed before the timed loops, so making them is not counted.
std::string HardLayoutText() {
    return ToJsonText(
        LevelGenerator::MakeLevel({0.9f, LevelKind::HiddenGems}, LevelGenerator::kContentSeed, "bench"));
}

void BM_ParseLevelLayout(benchmark::State& state) {
    const std::string text = HardLayoutText();
    // Both callbacks accept whatever they are given, so these checks turn down no shape.
    const LayoutShapeCheck any{[](const HardSpawnShape&) { return true; }, [](int, int) { return true; }};
    for (auto _ : state) benchmark::DoNotOptimize(LayoutLoader::ParseLevel(text, "bench", any));
}
BENCHMARK(BM_ParseLevelLayout);

void BM_PlanBoardGems(benchmark::State& state) {
    BoardGemInput in;
    in.isAutoBoard = true;
    in.is2Layer = in.is3Layer = true;
    // Every second index from 0 to 98, which gives 50 free cells.
    for (int i = 0; i < 100; i += 2) in.freeCells.push_back(i);
    in.conditions = {{0, 9, false}, {1, 9, true}, {2, 4, false}};
    in.gemTargets = in.conditions;
    in.trayPieces = {{0, 2}, {2, 1}};
    const LevelRemoteValues remote;
    // Made once and not reseeded between iterations.
    LevelContentRandom random(1);
    for (auto _ : state) benchmark::DoNotOptimize(GemSpawnPlanner::PlanBoardGems(in, remote, random));
}
BENCHMARK(BM_PlanBoardGems);

void BM_LevelBotGame(benchmark::State& state) {
    const BoardDataModel layout =
        LevelGenerator::MakeLevel({0.6f, LevelKind::SpawnGems}, LevelGenerator::kContentSeed, "bench");
    uint64_t seed = 1;
    for (auto _ : state) {
        // Each game gets a new generator with the next seed, 1, 2, 3 and so on, so the average
        // covers different games yet the sequence of seeds repeats from run to run.
        LevelContentRandom random(seed++);
        benchmark::DoNotOptimize(LevelBot::PlayGreedy(layout, PlayMode::LevelMode, random));
    }
}
BENCHMARK(BM_LevelBotGame);

}  // namespace
