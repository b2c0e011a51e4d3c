// Speed of one drag-preview update on the real gameplay scene: switching the previous previews
// off through the event hub and showing the new one on the slot views and the piece.
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/core/Harness.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardController.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/Slot.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/model/ShapeLibrary.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameState.h"
#include "scenes/SceneRegistry.h"

namespace {

void BM_DragPreview(benchmark::State& state) {
    engine::Harness h(1080, 1920);
    engine::UISystem::Install(h.engine());
    engine::TweenManager::Instance().AttachToEngine();
    GameState::playMode = PlayMode::ClassicNew;
    scenes::RegisterAllScenes(h.engine());
    h.LoadScene("GamePlay");
    h.RunFor(0.5f);
    auto* board = engine::FindObjectOfType<BoardController>();
    auto* spawner = engine::FindObjectOfType<SpawnerController>();
    if (!board || !spawner) {
        state.SkipWithError("no gameplay scene");
        return;
    }
    // A mid-game board where the corner piece ###/#../#.. completes a row and a column on (7, 0)
    // and nothing at (2, 3).
    for (int r = 0; r <= 6; ++r) board->SlotAt(r, 0)->SetIsFill(true);
    for (int c = 1; c < 10; ++c) board->SlotAt(9, c)->SetIsFill(true);
    for (int c = 5; c < 9; ++c) board->SlotAt(4, c)->SetIsFill(true);
    spawner->SpawnByIndex(0, ShapeLibrary::Shipped().FindByName("S_5_1"), 0, false);
    ShapeSpawnByData* piece = spawner->LstShape()[0].Get();
    Slot* anchors[2] = {board->SlotAt(7, 0), board->SlotAt(2, 3)};

    size_t i = 0;
    for (auto _ : state) {
        Slot* slot = anchors[i++ & 1];
        EventHub::PushEvent(EventId::TurnOffAllHighlight);
        if (board->IsCanPlaceOnDrag(slot, piece->GetShapeData())) board->HighLight(slot, piece);
    }
}
BENCHMARK(BM_DragPreview);

}  // namespace
