/*
 * Fills the dependency container for the guided game from the installer's own fields. Eight
 * bindings each tie a type to the component on an object that a field refers to, and the last two
 * register prefabs as factories.
 */
#include "game/board/TutorialInstaller.h"

#include "game/board/BoardController.h"
#include "game/board/ClearBlockEffect.h"
#include "game/board/EffectController.h"
#include "game/board/EffectScore.h"
#include "game/board/EffectStockUse.h"
#include "game/board/MissionController.h"
#include "game/board/PlayScreen.h"
#include "game/board/RotateController.h"
#include "game/board/Slot.h"
#include "game/board/SpawnerController.h"

void TutorialInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindComponentOn<SpawnerController>(spawnerController.Get());
    container.BindComponentOn<BoardController>(boardController.Get());
    container.BindComponentOn<RotateController>(rotateController.Get());
    container.BindComponentOn<EffectController>(effectController.Get());
    container.BindComponentOn<MissionController>(gobjMissionController.Get());
    container.BindComponentOn<EffectScore>(gobjEffectScore.Get());
    container.BindComponentOn<EffectStockUse>(gobjEffectStock.Get());
    container.BindComponentOn<PlayScreen>(gobjPlayScreen.Get());
    // These two take a prefab instead of an object's component, so board slots and clear effects
    // come from a factory rather than as one bound instance.
    container.BindFactory<Slot>(slotPrefab);
    container.BindFactory<ClearBlockEffect>(clearEffectPrefab);
}
