// One frame of a classic game on the real gameplay scene, logic only (the harness draws
// nothing): a combo banner up, bursts of 20 gems in the air and the fairy flying.
#include <benchmark/benchmark.h>

#include "engine/core/Harness.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardController.h"
#include "game/board/CharController.h"
#include "game/board/EffectCombo.h"
#include "game/board/FakeObjectFly.h"
#include "game/foundation/model/GameState.h"
#include "scenes/SceneRegistry.h"

namespace {

// Measures one logic step of a running classic game while its effects are kept busy. The scene is
// loaded and run for a while first, then the combo, the fairy, a flying layer and the board are
// looked up, and the benchmark is skipped when one of them is missing. The timed loop starts new
// bursts and combos by frame count, so the load does not fade as the iterations go on.
void BM_FrameGameplay(benchmark::State& state) {
    engine::Harness h(1080, 1920);
    engine::UISystem::Install(h.engine());
    engine::TweenManager::Instance().AttachToEngine();
    GameState::playMode = PlayMode::ClassicNew;
    scenes::RegisterAllScenes(h.engine());
    h.LoadScene("GamePlay");
    h.RunFor(1.f);
    auto* combo = engine::FindObjectOfType<EffectCombo>();
    auto* fairy = CharController::Instance().Get();
    FakeObjectFly* layer = nullptr;
    // If several of these objects have such a parent, the last one found is used.
    for (FakeObjectFly* fly : engine::FindObjectsOfType<FakeObjectFly>())
        if (fly->TfmParentDia()) layer = fly;
    auto* board = engine::FindObjectOfType<BoardController>();
    // The check for an empty list also guards the [0] below, which takes the first transform as
    // the goal of the gems.
    if (!combo || !fairy || !layer || !board || board->LstTfmBoardMs().empty()) {
        state.SkipWithError("no gameplay scene with its effects");
        return;
    }
    layer->SetupPrefab([](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& gem = engine::CreateUIObject("FlyingGem", parent);
        engine::RectOf(gem)->SetSizeDelta({70.f, 70.f});
        engine::Image& image = gem.AddComponent<engine::Image>();
        image.SetSprite("gem_0");
        image.raycastTarget = false;
        return gem;
    });
    const engine::Ref<engine::Transform> goal = board->LstTfmBoardMs()[0];
    fairy->SetFairyPos(0.f, 300.f, 0.f);
    fairy->ShowAnimation(FairyAnim::fly_foward, true);
    // Bursts overlap so that about 20 gems are always in the air.
    layer->MultiObject(20.f, goal);
    combo->ShowCombo(3);
    h.RunFor(0.5f);

    int frame = 0;
    for (auto _ : state) {
        // The counter goes up before the test, so frame 30 starts the first timed burst and frame
        // 120 both a burst and a combo. Their cost is part of the measured time.
        if (++frame % 30 == 0) layer->MultiObject(20.f, goal);
        if (frame % 120 == 0) combo->ShowCombo(3);
        h.Step();
    }
    state.counters["flying"] = layer->FlyingCount();
}
BENCHMARK(BM_FrameGameplay)->Unit(benchmark::kMicrosecond);

}  // namespace
