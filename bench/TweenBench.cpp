// One frame of the game loop with many tweens and routines alive at once,
// the load of a busy screen (board pieces, popups, counters).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace {

class RoutineOwner : public engine::Behaviour {};

engine::Routine WaitForever(const bool& stop) {
    co_await engine::WaitUntil([&stop] { return stop; });
}

void BM_FrameTweensRoutines(benchmark::State& state) {
    engine::Harness harness;
    const int tweens = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    bool stop = false;

    for (int i = 0; i < tweens; ++i) {
        engine::Transform& t = engine::GameObject::Create("tweened").transform();
        // Endless yoyos keep every tween running whatever the number of frames.
        engine::Tween::MoveLocal(t, {100.f, 50.f, 0.f}, 0.5f + 0.001f * i)
            .SetEase(engine::Ease::OutBack)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    auto& owner = engine::GameObject::Create("owner").AddComponent<RoutineOwner>();
    for (int i = 0; i < routines; ++i) owner.StartRoutine(WaitForever(stop), "wait");
    harness.Step();

    for (auto _ : state) harness.Step();

    state.counters["tweens"] = engine::TweenManager::Instance().ActiveCount();
    stop = true;
    harness.Step();
}

}  // namespace

// The split rows show where the time of the full one goes.
BENCHMARK(BM_FrameTweensRoutines)
    ->Args({1000, 1000})
    ->Args({1000, 0})
    ->Args({0, 1000})
    ->Unit(benchmark::kMicrosecond);
