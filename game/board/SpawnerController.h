// The tray: fills the three piece views (new pieces, a saved tray or a layout's preset pieces),
// keeps a record per tray slot, re-checks which pieces still fit, shuffles the tray for the
// shuffle booster and runs the turns the rotation booster asks for.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "game/board/model/SpawnerModel.h"
#include "game/foundation/model/LayoutRecords.h"
#include "game/foundation/model/ShapeData.h"

class ShapeSpawnByData;
class BoardController;
class RotateController;
class EffectStockUse;
class IPopUpOpener;
class SpawnUI;
class SoundController;
class DifficultyController;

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
    const std::vector<ShapeProb>& LstShapeProb() const { return workingList_.LstShapeProb(); }
    const std::vector<int>& LstUseIndex() const { return workingList_.LstUseIndex(); }
    SpawnUI* GetSpawnUI() const { return spawnUI.Get(); }
    // The probability asset in use: the scene's, else the shipped one.
    const ScriptableShapeProb& ShapeProbOriginal() const;

    // Set in the scene.
    std::vector<engine::Ref<ShapeSpawnByData>> lstShape;
    const ScriptableShapeProb* shapeProbOriginal = nullptr;
    engine::Ref<SpawnUI> spawnUI;
    engine::Ref<DifficultyController> difficultyController;
    std::vector<ShapeSpawned> lstShapeSpawned;
    // The reward popup's watch-ads button, which the shuffle points at its rewarded ad.
    engine::Ref<engine::Button> rewardWatchAdsButton;
    int probCount = TrayWorkingList::kDefaultProbCount;

    // Where a restored game's tray and a level's preset pieces come from; by default the saved
    // board and the layout of the game's DataCondition.
    std::function<const SaveBoardModel*()> savedBoardSource;
    std::function<std::vector<HardSpawnShape>*()> hardSpawnSource;

    // Injected.
    engine::Ref<BoardController> boardController;
    engine::Ref<RotateController> rotateController;
    engine::Ref<EffectStockUse> effectStockUse;
    engine::Ref<IPopUpOpener> popUpController;
    engine::Ref<SoundController> soundController;

private:
    void SpawnNewTray(const GemFlags& gems);
    void FillSlot(int slot, const SlotFill& fill);
    void Shuffle();
    // The lose test once the tray has changed outside a move.
    void CheckLoseAfterTrayChange();

    TrayWorkingList workingList_;
};
