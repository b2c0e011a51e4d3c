// Speed of the off-screen renderer (SDL's software renderer on a surface) on a full phone frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFactory.h"

namespace {

// Times drawing a made-up game screen off-screen, and separately the making of the sprite atlas.
// The atlas here is built on first use and then shared by all frames, so the untimed first draw
// pays for it. The frame number changes the cells, the score, the bar and the coin's angle, which
// keeps successive frames from being identical.
const engine::SpriteAtlas& Atlas() {
    static const engine::SpriteAtlas atlas = engine::SpriteFactory::CreateAtlas(128);
    return atlas;
}

// One 1080 x 1920 game screen: a board of 100 slots with 100 blocks and gems on it, a tray,
// panels, buttons, icons and some 40 lines of text; about 300 elements in all.
void DrawGameFrame(engine::Renderer& r, int frame) {
    using namespace engine;
    const SpriteAtlas& atlas = Atlas();
    const ColorF white{1, 1, 1, 1};
    r.BeginFrame(ColorF::Hex(0x1F2B5E));
    r.DrawSlicedSprite(atlas.Get("panel_dark"), {20, 20, 1040, 180}, white);
    r.DrawSlicedSprite(atlas.Get("board"), {40, 360, 1000, 1000}, white);
    const float cell = 96;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const RectF c{60.0f + x * cell, 380.0f + y * cell, cell, cell};
            r.DrawSprite(atlas.Get("slot"), c);
            // The result is 0 to 12: up to 8 picks a block, 9 to 12 picks gem_0 to gem_3. For x =
            // 2, y = 1 and frame 0 it is 17 % 13 = 4, so block_4; on the next frame the same cell
            // shows block_5.
            const int k = (x * 7 + y * 3 + frame) % 13;
            if (k < 9)
                r.DrawSprite(atlas.Get("block_" + std::to_string(k)), c);
            else if (k < 13)
                r.DrawSprite(atlas.Get("gem_" + std::to_string(k - 9)), c.Inset(8));
        }
    // Three pieces 320 apart, each a row of four touching blocks, using block_0, block_3 and
    // block_6.
    for (int t = 0; t < 3; ++t)
        for (int b = 0; b < 4; ++b)
            r.DrawSprite(atlas.Get("block_" + std::to_string(t * 3)),
                         {120.0f + t * 320 + b * 56, 1480, 56, 56});
    TextStyle title;
    title.face = FontFace::Bold;
    title.size = 56;
    TextStyle small;
    small.size = 30;
    TextOptions centre;
    centre.align = TextAlign::MiddleCenter;
    r.DrawText(title, "Level 12", {0, 40, 1080, 80}, centre);
    r.DrawText(title, std::to_string(1000 + frame % 100), {0, 120, 1080, 70}, centre);
    for (int i = 0; i < 8; ++i) {
        r.DrawSlicedSprite(atlas.Get(i % 2 ? "button_green" : "button_blue"),
                           {40.0f + i * 128, 1660, 120, 120}, white);
        r.DrawSprite(atlas.Get("icon_star"), {70.0f + i * 128, 1680, 60, 60});
        r.DrawText(small, "x" + std::to_string(i + 1), {40.0f + i * 128, 1740, 120, 40}, centre);
    }
    // Six columns by five rows: i = 13 lands in column 1, row 2, at x = 210 and y = 272.
    for (int i = 0; i < 30; ++i)
        r.DrawText(small, "Goal " + std::to_string(i),
                   {40.0f + (i % 6) * 170, 220.0f + (i / 6) * 26, 170, 26});
    r.DrawSlicedSprite(atlas.Get("bar_bg"), {140, 1840, 800, 48}, white);
    r.DrawFilledSprite(atlas.Get("bar_fill"), {140, 1840, 800, 48}, FillMethod::Horizontal, 0,
                       0.4f + 0.001f * (frame % 100));
    r.DrawFilledSprite(atlas.Get("circle"), {960, 40, 100, 100}, FillMethod::Radial360, 2, 0.7f);
    r.DrawSprite(atlas.Get("coin"), {40, 40, 100, 100}, white, static_cast<float>(frame % 360));
    r.EndFrame();
}

void BM_DrawFrame(benchmark::State& state) {
    auto renderer = engine::SdlRenderer::ForSurface(1080, 1920);
    if (!renderer) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    DrawGameFrame(*renderer, 0);  // fills the text and texture caches the way a running game has them filled
    int frame = 0;
    for (auto _ : state) {
        // Only frames 0 to 3 are drawn, over and over, so the score text stays within 1000 to 1003
        // and the text cache is not fed new strings without end.
        DrawGameFrame(*renderer, frame++ % 4);
        // Makes the compiler treat the written pixels as observed, so it cannot drop the writes.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

void BM_SpriteFactoryAtlas(benchmark::State& state) {
    // Calls the factory directly, because Atlas() would do the work only once and then return the
    // stored result.
    for (auto _ : state) benchmark::DoNotOptimize(engine::SpriteFactory::CreateAtlas(128));
}
BENCHMARK(BM_SpriteFactoryAtlas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
