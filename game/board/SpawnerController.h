// The tray: fills the three piece views (new pieces, a saved tray or a layout's preset pieces),
// keeps a record per tray slot, re-checks which pieces still fit and runs the turns the rotation
// booster asks for.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/board/model/ShapeData.h"
#include "game/board/model/SpawnerModel.h"

class ShapeSpawnByData;
class BoardController;
class RotateController;
class EffectStockUse;
class PopUpController;
class SpawnUI;

class SpawnerController : public engine::Behaviour {
public:
    void Inject(engine::DiContainer& container) override;
    void Awake() override;

    // Fills the tray for the next turn.
    void SpawnShapeWithCondition();
    // Shows rotation shapeId of asset in view `slot`, then its gems and its spawn animation.
    void SpawnByIndex(int slot, const ScriptableShapeData* asset, int shapeId, bool gem);
    void HideShapeByIndex(int slot);
    // The shuffle booster (the shuffle button).
    void ReSpawnByGem();
    // Greys out the tray pieces that fit nowhere.
    void ReCheckCanPlaceShape();
    engine::Routine RotateShapeByIndex(int slot);
    engine::Routine AutoRotateBackShape();

    const std::vector<engine::Ref<ShapeSpawnByData>>& LstShape() const { return lstShape; }
    std::vector<ShapeSpawned>& LstShapeSpawned() { return lstShapeSpawned; }
    const std::vector<ShapeProb>& LstShapeProb() const { return lstShapeProb_; }
    SpawnUI* GetSpawnUI() const { return spawnUI.Get(); }

    // Set in the scene.
    std::vector<engine::Ref<ShapeSpawnByData>> lstShape;
    const ScriptableShapeProb* shapeProbOriginal = nullptr;
    engine::Ref<SpawnUI> spawnUI;
    std::vector<ShapeSpawned> lstShapeSpawned;
    int probCount = 27;

    // Injected.
    engine::Ref<BoardController> boardController;
    engine::Ref<RotateController> rotateController;
    engine::Ref<EffectStockUse> effectStockUse;
    engine::Ref<PopUpController> popUpController;

private:
    void RefillWorkingList(bool force);

    std::vector<ShapeProb> lstShapeProb_;
    std::vector<int> lstUseIndex_;
};
