// What the soak bots share: how a chosen move is carried out on the real gameplay scene. The piece
// is dragged through its own touch handlers, exactly as a finger would, so the soak exercises the
// same path a player does.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardController.h"
#include "game/board/DraggableComponent.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/Slot.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/ui/PopUpCompleteClassicReward.h"
#include "game/ui/PopUpController.h"
#include "scenes/SceneRegistry.h"

namespace soak {

// A tray piece and the slot its first block should land on.
struct BotMove {
    int trayIndex = 0;
    int row = 0;
    int col = 0;
};

// The UI, tweens and every scene on a fresh harness, with the game's constants and session state
// back at their start values.
inline void PrepareWorld(engine::Harness& h) {
    engine::UISystem::Install(h.engine());
    engine::TweenManager::Instance().AttachToEngine();
    scenes::RegisterAllScenes(h.engine());
    GameConst::Reset();
    GameState::Reset();
}

inline BoardController* SceneBoard() {
    return engine::FindObjectOfType<BoardController>();
}
inline SpawnerController* SceneSpawner() {
    return engine::FindObjectOfType<SpawnerController>();
}
inline PopUpController* ScenePopUps() {
    return engine::FindObjectOfType<PopUpController>(true);
}

// A classic chest's reward popup waits for its OK, as a player gives it once the coins flew.
inline void CloseChestReward(engine::Harness& h, float dt) {
    PopUpController* popUps = ScenePopUps();
    PopUpCompleteClassicReward* chest = popUps ? popUps->popUpCompleteClassicReward.Get() : nullptr;
    // The reward pays a second after it opens; its popup opens a second after the chest.
    if (!chest || !chest->btnClose) return;
    h.RunFor(0.5f, dt);
    if (!chest->IsOpen()) return;
    h.RunFor(1.5f, dt);
    chest->btnClose->Press();
    h.RunFor(1.5f, dt);
}

inline engine::Vector2 ToScreen(const engine::Vector3& world) {
    const engine::Vector3 s = engine::Camera::main().WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Drags tray piece `move.trayIndex` so that its first block lies on the slot, one frame of `dt`
// per drag step. False when the piece or the slot is missing and nothing was touched; whether the
// board took the piece is for the caller to judge. `holdSeconds` keeps the press still that long
// before the drag begins; `beforeRelease` runs as the finger is about to let go.
inline bool DragOntoSlot(engine::Harness& h, float dt, const BotMove& move, BoardController& board,
                         SpawnerController& spawner, float holdSeconds = 0.f,
                         const std::function<void()>& beforeRelease = {}) {
    ShapeSpawnByData* view = spawner.LstShape()[static_cast<size_t>(move.trayIndex)].Get();
    DraggableComponent* drag = view ? view->GetDraggableComponent() : nullptr;
    Slot* target = board.SlotAt(move.row, move.col);
    if (!drag || !target || view->LstBabyShape().empty() || !view->LstBabyShape()[0]) return false;

    engine::PointerEventData e;
    e.position = ToScreen(drag->transform().position());
    e.pressPosition = e.position;
    drag->OnPointerDown(e);
    if (holdSeconds > 0.f) h.RunFor(holdSeconds, 1.f / 30.f);
    e.dragging = true;
    drag->OnBeginDrag(e);
    h.Step(dt);
    // The piece now hangs above the finger; move the finger by what is left between its first
    // block and the slot.
    for (int pass = 0; pass < 2; ++pass) {
        const engine::Vector3 anchor = view->LstBabyShape()[0]->position();
        const engine::Vector3 slot = target->transform().position();
        const engine::Vector3 finger =
            engine::Camera::main().ScreenToWorldPoint({e.position.x, e.position.y, 0.f});
        e.position = ToScreen({finger.x + slot.x - anchor.x, finger.y + slot.y - anchor.y, 0.f});
        drag->OnDrag(e);
        h.Step(dt);
    }
    drag->OnDrag(e);
    if (beforeRelease) beforeRelease();
    drag->OnPointerUp(e);
    e.dragging = false;
    drag->OnEndDrag(e);
    return true;
}

// The moves of the best value: lines cleared, then gems collected, then neighbours touched.
inline std::vector<BotMove> GreedyMoves(BoardController& board, SpawnerController& spawner) {
    std::vector<BotMove> best;
    long bestValue = -1;
    const auto& views = spawner.LstShape();
    const auto& records = spawner.LstShapeSpawned();
    const BoardModel& model = board.Model();
    const int n = board.GridSize();
    for (size_t i = 0; i < views.size() && i < records.size(); ++i) {
        ShapeSpawnByData* view = views[i].Get();
        if (!view || records[i].shapeId == -1 || !view->GetShapeData() || view->IsHide()) continue;
        const ShapeData& shape = *view->GetShapeData();
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                if (!model.Fits(shape, r, c)) continue;
                BoardModel after = model;
                const MoveResult result =
                    after.Place(shape, r, c, view->LstGemOnCoors(), GemTypeFromInt(view->GemType()));
                int touching = 0;
                for (const BoardCell& t : result.targets) {
                    const int dr[] = {-1, 1, 0, 0}, dc[] = {0, 0, -1, 1};
                    for (int d = 0; d < 4; ++d) {
                        const int rr = t.row + dr[d], cc = t.col + dc[d];
                        if (rr < 0 || cc < 0 || rr >= n || cc >= n || model.IsFill(rr, cc)) ++touching;
                    }
                }
                const long value = result.lines * 100000L + result.clear.collected * 1000L + touching;
                if (value > bestValue) {
                    bestValue = value;
                    best.clear();
                }
                if (value == bestValue) best.push_back({static_cast<int>(i), r, c});
            }
    }
    return best;
}

}  // namespace soak
