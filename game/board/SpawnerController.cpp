// The minimal tray: enough to show, hide, re-check and turn the three pieces. The full spawner
// (difficulty rules, saved and preset trays, the shuffle) replaces these bodies.
#include "game/board/SpawnerController.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "game/board/BoardController.h"
#include "game/board/RotateController.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/model/ShapeLibrary.h"
#include "game/foundation/model/GameConst.h"

void SpawnerController::Inject(engine::DiContainer& container) {
    boardController = container.TryResolve<BoardController>();
    rotateController = container.TryResolve<RotateController>();
}

void SpawnerController::Awake() {
    for (size_t i = 0; i < lstShape.size(); ++i)
        if (lstShape[i]) lstShape[i]->SetId(static_cast<int>(i));
    lstShapeSpawned.assign(lstShape.size(), ShapeSpawned{});
    RefillWorkingList(true);
}

void SpawnerController::RefillWorkingList(bool force) {
    if (!force && lstUseIndex_.size() > 5) return;
    lstShapeProb_.clear();
    lstUseIndex_.clear();
    if (!shapeProbOriginal) return;
    const int count = std::min(probCount, static_cast<int>(shapeProbOriginal->lstShapeProb.size()));
    for (int i = 0; i < count; ++i) {
        lstUseIndex_.push_back(i);
        lstShapeProb_.push_back(shapeProbOriginal->lstShapeProb[static_cast<size_t>(i)]);
    }
}

void SpawnerController::SpawnShapeWithCondition() {
    // Until the difficulty rules drive the tray: pieces drawn evenly from the working list.
    if (lstShapeProb_.empty()) RefillWorkingList(true);
    if (lstShapeProb_.empty()) {
        engine::Log::Error("SpawnerController: no shapes to spawn");
        return;
    }
    for (size_t slot = 0; slot < lstShape.size(); ++slot) {
        const int pick = engine::Random::Range(0, static_cast<int>(lstShapeProb_.size()));
        const ScriptableShapeData* asset = lstShapeProb_[static_cast<size_t>(pick)].shapeData;
        SpawnByIndex(static_cast<int>(slot), asset, 0, false);
    }
    if (boardController) boardController->SetShapeRemain(GameConst::trayShapeCount);
}

void SpawnerController::SpawnByIndex(int slot, const ScriptableShapeData* asset, int shapeId, bool gem) {
    if (slot < 0 || slot >= static_cast<int>(lstShape.size()) || !lstShape[static_cast<size_t>(slot)] ||
        !asset || asset->lstShapeData.empty()) {
        engine::Log::Error("SpawnerController: SpawnByIndex(" + std::to_string(slot) +
                           ") without a view or a shape");
        return;
    }
    ShapeSpawnByData& view = *lstShape[static_cast<size_t>(slot)];
    const int index = std::clamp(shapeId, 0, static_cast<int>(asset->lstShapeData.size()) - 1);
    view.SetDataShape(&asset->lstShapeData[static_cast<size_t>(index)], asset);
    view.ActiveSpawnGem(gem);
    view.SpawnAnimation();
    if (slot < static_cast<int>(lstShapeSpawned.size()))
        lstShapeSpawned[static_cast<size_t>(slot)] = ShapeSpawned{asset->staticShapeId, index, gem};
}

void SpawnerController::HideShapeByIndex(int slot) {
    if (slot < 0 || slot >= static_cast<int>(lstShape.size())) return;
    if (lstShape[static_cast<size_t>(slot)]) lstShape[static_cast<size_t>(slot)]->HideShape();
    if (slot < static_cast<int>(lstShapeSpawned.size())) {
        lstShapeSpawned[static_cast<size_t>(slot)].shapeStaticId = -1;
        lstShapeSpawned[static_cast<size_t>(slot)].shapeId = -1;
    }
}

void SpawnerController::ReSpawnByGem() {}

void SpawnerController::ReCheckCanPlaceShape() {
    for (auto& view : lstShape) {
        if (!view || view->transform().localScale().x == 0.f) continue;
        view->ChangeShapeStatus(boardController ? boardController->IsCanPlace(view->GetShapeData()) : true);
    }
}

engine::Routine SpawnerController::RotateShapeByIndex(int slot) {
    if (slot < 0 || slot >= static_cast<int>(lstShape.size()) || !lstShape[static_cast<size_t>(slot)])
        co_return;
    engine::Ref<ShapeSpawnByData> view = lstShape[static_cast<size_t>(slot)];
    co_await view->RotateShape();
    if (view) co_await view->ResetStatus();
    if (rotateController) rotateController->IsLockFunc = false;
}

engine::Routine SpawnerController::AutoRotateBackShape() {
    std::vector<engine::Routine> turns;
    for (auto& view : lstShape)
        if (view) turns.push_back(view->AutoRotateBack());
    co_await engine::WhenAll(std::move(turns));
    std::vector<engine::Routine> resets;
    for (auto& view : lstShape)
        if (view) resets.push_back(view->ResetStatus());
    co_await engine::WhenAll(std::move(resets));
    if (rotateController) rotateController->IsLockFunc = false;
}
