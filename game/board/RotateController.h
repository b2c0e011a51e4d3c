// The rotation booster: armed, a tap on a tray piece turns it a quarter turn; disarming turns the
// pieces back to the rotation they were spawned with.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"

class SpawnerController;
class BoardController;

class RotateController : public engine::Behaviour {
public:
    void Inject(engine::DiContainer& container) override;

    void OnRotateBtnClick();
    // Arms the mode (GameConst::isRotateMode).
    void ActiveRotateMode();
    // Disarms and turns every tray piece back.
    void DeActiveRotateMode();
    // Disarms without turning back (the tray is about to refill).
    void DeActiveRotateNonAnim();
    void RecheckRotate();
    void RecheckRotateByIndex(int slot);

    // Set while a rotation animation runs; blocks the rotate and shuffle buttons.
    bool IsLockFunc = false;

    engine::Ref<SpawnerController> spawnerController;
    engine::Ref<BoardController> boardController;
};
