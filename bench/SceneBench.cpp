// Scene changes through the real scenes, headless: home -> game -> home, the loads and the first
// frame of each scene, without the black fade's wall time; with the argument 1 that frame is also
// drawn by the off-screen software renderer. And the cost of drawing one language's worded pictures.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Harness.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/TextLayout.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/LocalizeData.h"
#include "scenes/SceneRegistry.h"

using namespace engine;

namespace {

struct Game {
    Harness h{1080, 1920};
    std::unique_ptr<SdlRenderer> renderer;

    explicit Game(bool draw = true) {
        if (draw) renderer = SdlRenderer::ForSurface(1080, 1920);
        Log::SetConsoleEnabled(false);
        GameConst::Reset();
        GameState::Reset();
        EventHub::Clear();
        UISystem::Install(h.engine());
        if (renderer) UISystem::SetRenderer(renderer.get());
        TweenManager::Instance().AttachToEngine();
        EventSystem::current().Reset();
        scenes::RegisterAllScenes(h.engine());
    }
    ~Game() {
        UISystem::SetRenderer(nullptr);
        GameConst::Reset();
        GameState::Reset();
    }
    // The frame that loads the scene (it would draw the scene being left, so it is not drawn),
    // then the frame its Starts run in, drawn when the game has a renderer.
    void Open(const char* scene) {
        UISystem::SetRenderer(nullptr);
        h.LoadScene(scene);
        if (renderer) UISystem::SetRenderer(renderer.get());
        h.Step();
    }
};

}  // namespace

// Argument 0: the loads alone; 1: each scene's first frame drawn off-screen too.
static void BM_SceneChange(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    Game g(draw);
    if (draw && !g.renderer) return state.SkipWithError("no off-screen renderer");
    GameState::playMode = PlayMode::ClassicNew;
    g.Open("Main");
    // One round first, so the text and texture caches hold what a player's second visit finds.
    g.Open("GamePlay");
    g.Open("Main");
    for (auto _ : state) {
        g.Open("GamePlay");
        g.Open("Main");
    }
}
BENCHMARK(BM_SceneChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first round trip in a fresh engine: nothing cached yet but the shared sprite atlas.
static void BM_SceneChangeCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Game>();
        GameState::playMode = PlayMode::ClassicNew;
        state.ResumeTiming();
        if (!g->renderer) return state.SkipWithError("no off-screen renderer");
        g->Open("Main");
        g->Open("GamePlay");
        g->Open("Main");
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneChangeCold)->Unit(benchmark::kMillisecond)->Iterations(5);

// Drawing every worded picture of one language (texts laid out afresh each time).
static void BM_WordedPicturesOneLanguage(benchmark::State& state) {
    const std::vector<LocalizedPicture> all = LocalizeTables::Shipped().WordedPictures();
    std::vector<LocalizedPicture> japanese;
    for (const LocalizedPicture& p : all)
        if (TranslateController::PictureLanguage(p) == "ja") japanese.push_back(p);
    const SpriteAtlas& atlas = UISystem::Sprites();
    for (auto _ : state) {
        TextLayout layout;
        for (const LocalizedPicture& p : japanese)
            benchmark::DoNotOptimize(
                SpriteFactory::Worded(atlas, p.sprite, p.words, p.pressed, "ja", layout));
    }
    state.counters["pictures"] = static_cast<double>(japanese.size());
}
BENCHMARK(BM_WordedPicturesOneLanguage)->Unit(benchmark::kMillisecond);

// A later frame of each scene (argument 0: Main, 1: GamePlay), drawn off-screen: what the first
// frame of a scene should cost too.
static void BM_SceneLaterFrame(benchmark::State& state) {
    Game g;
    if (!g.renderer) return state.SkipWithError("no off-screen renderer");
    GameState::playMode = PlayMode::ClassicNew;
    const char* scene = state.range(0) == 0 ? "Main" : "GamePlay";
    g.Open(scene);
    for (int i = 0; i < 120; ++i) g.h.Step();  // two seconds: the scene's fades have ended
    for (auto _ : state) g.h.Step();
}
BENCHMARK(BM_SceneLaterFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
