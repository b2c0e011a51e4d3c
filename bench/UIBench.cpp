// The UI over a tree of about 300 elements: one frame drawn with the software
// backend, a frame's layout check with a hit test (nothing marked: no pass), a
// full rebuild of the layout, and the look-up a still window makes to decide
// whether to draw.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Harness.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UISystem.h"
#include "scenes/UIBuilder.h"

using namespace engine;

namespace {
// A board-like screen: a 10 x 10 grid of slots with fills, a tray, a HUD and panels (~300 elements).
void BuildTree() {
    GameObject& canvas = scenes::MakeCanvas("Canvas");
    Transform& root = canvas.transform();
    scenes::MakeImage("Background", root, 0, 0, 1080, 1920, "white", Color::FromHex(0x1b2440));
    Image& board = scenes::MakeImage("Board", root, 0, 100, 1000, 1000, "board");
    auto& grid = board.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {96, 96};
    grid.spacing = {4, 4};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 10;
    grid.childAlignment = TextAnchor::MiddleCenter;
    for (int i = 0; i < 100; ++i) {
        Image& slot = scenes::MakeImage("Slot", board.transform(), 0, 0, 96, 96, "slot");
        if (i % 3 == 0) scenes::MakeImage("Fill", slot.transform(), 0, 0, 96, 96, "block_" + std::to_string(i % 9));
        if (i % 7 == 0) scenes::MakeImage("Gem", slot.transform(), 0, 0, 80, 80, "gem_" + std::to_string(i % 4));
    }
    for (int t = 0; t < 3; ++t)
        for (int b = 0; b < 4; ++b)
            scenes::MakeImage("Tray", root, -320.f + 320.f * t + 50.f * b, -650, 48, 48, "block_" + std::to_string(t));
    for (int i = 0; i < 10; ++i) scenes::MakeText("Label", root, 0, 800.f - 20.f * i, 600, 60, "Score 12345", 40);
    for (int i = 0; i < 100; ++i)
        scenes::MakeImage("Deco", root, -500.f + 10.f * i, -850, 30, 30, "circle", Color(1, 1, 1, 0.2f));
}

struct Fixture {
    Fixture() {
        Log::SetConsoleEnabled(false);
        UISystem::Install(h.engine());
        BuildTree();
        UISystem::UpdateLayout();
    }
    Harness h{1080, 1920};
};
}  // namespace

static void BM_DrawFrame_UI(benchmark::State& state) {
    Fixture f;
    auto renderer = SdlRenderer::ForSurface(1080, 1920);
    if (!renderer) return state.SkipWithError("no off-screen renderer");
    UISystem::RenderFrame(*renderer);  // warm the text cache
    for (auto _ : state) UISystem::RenderFrame(*renderer);
}
BENCHMARK(BM_DrawFrame_UI)->Unit(benchmark::kMillisecond);

static void BM_LayoutHitTest(benchmark::State& state) {
    Fixture f;
    Vector2 p{540, 1000};
    for (auto _ : state) {
        UISystem::UpdateLayout();
        benchmark::DoNotOptimize(EventSystem::RaycastTop(p));
    }
}
BENCHMARK(BM_LayoutHitTest)->Unit(benchmark::kMicrosecond);

static void BM_LayoutFullRebuild(benchmark::State& state) {
    Fixture f;
    Canvas* canvas = Canvas::All().front();
    for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->transform());
}
BENCHMARK(BM_LayoutFullRebuild)->Unit(benchmark::kMicrosecond);

static void BM_ScreenSignature(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) benchmark::DoNotOptimize(UISystem::ScreenSignature());
}
BENCHMARK(BM_ScreenSignature)->Unit(benchmark::kMicrosecond);
