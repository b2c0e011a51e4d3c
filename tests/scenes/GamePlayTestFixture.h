// The real gameplay scene in a headless engine, with helpers that put chosen pieces in the tray,
// fill board cells and drive one finger in screen pixels.
#pragma once
#include <string>

#include "engine/core/Harness.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardController.h"
#include "game/board/DraggableComponent.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/ShapeUI.h"
#include "game/board/Slot.h"
#include "game/board/SlotUI.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/model/ShapeLibrary.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/TutorialsSeen.h"

namespace gameplaytest {

struct GamePlayScene {
    engine::Harness h;
    engine::EventSystem& es = engine::EventSystem::current();
    BoardController* board = nullptr;
    SpawnerController* spawner = nullptr;

    explicit GamePlayScene(int width = 1080, int height = 1920, const std::string& scene = "GamePlay")
        : h(width, height) {
        GameConst::Reset();
        GameState::Reset();
        GameState::playMode = PlayMode::ClassicNew;
        EventHub::Clear();
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        es.Reset();
        scenes::RegisterAllScenes(h.engine());
        testsupport::MarkGoalTutorialsSeen(h.store());
        if (!h.LoadScene(scene)) return;
        h.RunFor(0.5f);  // start-up: grid, first tray, spawn animations
        board = engine::FindObjectOfType<BoardController>();
        spawner = engine::FindObjectOfType<SpawnerController>();
    }
    ~GamePlayScene() {
        GameConst::Reset();
        GameState::Reset();
    }

    ShapeSpawnByData& View(int index) const { return *spawner->LstShape()[static_cast<size_t>(index)]; }
    DraggableComponent& Drag(int index) const { return *View(index).GetDraggableComponent(); }
    Slot& At(int row, int col) const { return *board->SlotAt(row, col); }

    // Puts rotation `rotation` of a shipped shape in tray position `index`.
    void Put(int index, const std::string& shape, int rotation = 0) {
        const ScriptableShapeData* asset = ShapeLibrary::Shipped().FindByName(shape);
        spawner->SpawnByIndex(index, asset, rotation, false);
        h.RunFor(0.4f);
    }
    void Fill(int row, int col, const std::string& sprite = "block_2") const {
        Slot& s = At(row, col);
        s.GetSlotUI()->ImgFill->SetSprite(sprite);
        s.SetIsFill(true);
    }
    void FillGem(int row, int col, GemType type, int layer) const {
        Slot& s = At(row, col);
        s.GetSlotUI()->ImgFill->SetSprite(board->GetSpriteGemByType(type));
        s.SetIsGem(true);
        s.SetGemType(type);
        s.SetGemLayer(layer);
        s.SetIsFill(true);
        s.GetSlotUI()->SetGuardGemImage(layer);
    }

    static engine::Vector2 Screen(const engine::Vector3& world) {
        return engine::Camera::main().WorldToScreenPoint(world).xy();
    }
    static engine::Vector3 World(engine::Vector2 screen) {
        return engine::Camera::main().ScreenToWorldPoint({screen.x, screen.y, 0.f});
    }
    // Where the finger is put to pick up a tray piece: its centre.
    engine::Vector2 PiecePoint(int index) const { return Screen(View(index).transform().position()); }

    void Press(engine::Vector2 at) {
        es.PointerDown(at);
        h.Step();
    }
    void Move(engine::Vector2 to) {
        es.PointerMove(to);
        h.Step();
    }
    void Release(engine::Vector2 at) {
        es.PointerUp(at);
        h.Step();
    }

    // Presses piece `index` and carries it until its first block is over slot (row, col); the
    // finger stays down. The second move makes the drag test the cell the piece has reached.
    // With the rotate booster armed, pass a hold over 0.3 s so that the press lifts the piece.
    engine::Vector2 DragTo(int index, int row, int col, float hold = 0.2f) {
        const engine::Vector2 start = PiecePoint(index);
        Press(start);
        h.RunFor(hold);  // lifted: full size above the finger
        const engine::Vector3 anchor = View(index).LstBabyShape()[0]->position();
        const engine::Vector3 pieceOffset = anchor - World(start);  // from the finger to the first block
        const engine::Vector3 slot = At(row, col).transform().position();
        // The piece keeps its height above the finger and its first block's place in the piece.
        const engine::Vector2 target = Screen(slot - pieceOffset);
        Move((start + target) * 0.5f);
        h.RunFor(0.1f);
        Move(target);
        h.RunFor(0.1f);
        Move(target + engine::Vector2(1.f, 0.f));
        h.RunFor(0.1f);
        return target + engine::Vector2(1.f, 0.f);
    }
};

}  // namespace gameplaytest
