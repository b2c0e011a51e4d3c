// The rotation booster: armed, a tap on a tray piece turns it a quarter turn; disarming turns the
// pieces back to the rotation they were spawned with. Arming needs rotate stock or the coins of
// one turn; without either the button offers a rewarded ad worth one stock.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/board/model/RotateRules.h"

class SpawnerController;
class BoardController;
class SoundController;
class IPopUpOpener;
class RotateUI;

class RotateController : public engine::Behaviour {
public:
    void Inject(engine::DiContainer& container) override;

    void OnRotateBtnClick();
    // Arms the mode (GameConst::isRotateMode) and shows the icons of the pieces that can turn.
    void ActiveRotateMode();
    // Disarms and turns every tray piece back.
    void DeActiveRotateMode();
    // Disarms without turning back (the tray is about to refill).
    void DeActiveRotateNonAnim();
    // After a new tray or a shuffle: disarms when no stock and too few coins are left, else shows
    // the icons of the pieces that can turn.
    void RecheckRotate();
    void RecheckRotateByIndex(int slot);
    // The reward popup's watch-ads choice: a rewarded ad that grants one stock and arms the mode.
    void ShowRotateByRewardAds();

    RotateUI* GetRotateUI() const { return rotateUI.Get(); }

    // Set while a rotation animation runs; blocks the rotate and shuffle buttons.
    bool IsLockFunc = false;

    // The guided first game's hooks, once the tutorial exists: its step counter, hiding its hand,
    // and its next step with guide text 2 (run 1 s after the mode is armed).
    static inline int (*tutorialStep)() = nullptr;
    static inline void (*tutorialHideHand)() = nullptr;
    static inline void (*tutorialRotateNext)() = nullptr;

    engine::Ref<SpawnerController> spawnerController;
    engine::Ref<BoardController> boardController;
    engine::Ref<SoundController> soundController;
    engine::Ref<IPopUpOpener> popUpController;
    // Set in the scene.
    engine::Ref<RotateUI> rotateUI;
    engine::Ref<engine::Button> rewardWatchAdsButton;

private:
    RotateButtonState ButtonState() const;
    void RefreshBoosterButtons();
    void ShowIconIfTurnable(int slot);
};
