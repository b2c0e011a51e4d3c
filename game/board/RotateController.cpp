// The minimal rotation booster: arming and disarming, and turning the pieces back. The button's
// payment paths and the icons come with the booster's own screen.
#include "game/board/RotateController.h"

#include "game/board/BoardController.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/model/GameConst.h"

void RotateController::Inject(engine::DiContainer& container) {
    spawnerController = container.TryResolve<SpawnerController>();
    boardController = container.TryResolve<BoardController>();
}

void RotateController::OnRotateBtnClick() {
    if (IsLockFunc) return;
    if (!GameConst::isTutorialGame && boardController && boardController->IsGameOver()) return;
    if (GameConst::isRotateMode) {
        if (!GameConst::isTutorialGame) DeActiveRotateMode();
        return;
    }
    ActiveRotateMode();
}

void RotateController::ActiveRotateMode() {
    GameConst::isRotateMode = true;
}

void RotateController::DeActiveRotateMode() {
    GameConst::isRotateMode = false;
    if (!GameConst::isTutorialGame && spawnerController)
        spawnerController->StartRoutine(spawnerController->AutoRotateBackShape(), "AutoRotateBackShape");
}

void RotateController::DeActiveRotateNonAnim() {
    GameConst::isRotateMode = false;
}

void RotateController::RecheckRotate() {}

void RotateController::RecheckRotateByIndex(int slot) {
    (void)slot;
}
