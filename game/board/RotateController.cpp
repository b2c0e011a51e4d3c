/*
 * Carries out what the rotate button, the rechecks and the ad reward ask for: arming or disarming
 * the rotate mode and showing its icons. ButtonState gathers the booster's situation into a plain
 * record, the decision functions pick an outcome from it, and the methods here perform it. The
 * armed flag lives in GameConst::isRotateMode, not in this object, so it is shared game state.
 * Pieces come from spawnerController and icons go through rotateUI; where one of them is missing,
 * the step that needs it is skipped.
 */
#include "game/board/RotateController.h"

#include "engine/base/Log.h"
#include "game/board/BoardController.h"
#include "game/board/IPopUpOpener.h"
#include "game/board/RotateUI.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/SpawnUI.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/DBController.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/model/GameConst.h"
#include "game/services/ApplovinMaxController.h"

// The spawner and board are resolved anew on each call, while a sound controller or popup opener
// set beforehand is kept.
void RotateController::Inject(engine::DiContainer& container) {
    spawnerController = container.TryResolve<SpawnerController>();
    boardController = container.TryResolve<BoardController>();
    if (!soundController) soundController = container.TryResolveRef<SoundController>();
    if (!popUpController) popUpController = container.TryResolveRef<IPopUpOpener>();
}

// A missing board reads as not game over and a missing tutorial hook as step 0. Without a
// database, stock and coins keep the defaults of RotateButtonState.
RotateButtonState RotateController::ButtonState() const {
    RotateButtonState s;
    s.locked = IsLockFunc;
    s.gameOver = boardController && boardController->IsGameOver();
    s.tutorial = GameConst::isTutorialGame;
    s.tutorialStep = tutorialStep ? tutorialStep() : 0;
    s.armed = GameConst::isRotateMode;
    if (DBController* db = DBController::Instance().Get()) {
        s.stock = db->ROTATE_STOCK;
        s.coins = db->COIN;
    }
    s.price = GameConst::rotatePrice;
    return s;
}

void RotateController::OnRotateBtnClick() {
    const RotateClick click = DecideRotateClick(ButtonState());
    if (click == RotateClick::Nothing) return;
    // The sound comes after the Nothing check, so an ignored click stays silent, while ClickOnly
    // makes the sound and does no more.
    if (soundController) soundController->PlaySound(SoundId::Click, false);
    switch (click) {
        case RotateClick::Nothing:
        case RotateClick::ClickOnly:
            return;
        case RotateClick::Disarm:
            DeActiveRotateMode();
            return;
        case RotateClick::Arm:
            ActiveRotateMode();
            return;
        case RotateClick::TutorialArm:
            if (tutorialHideHand) tutorialHideHand();
            ActiveRotateMode();
            // The hook is tested when the delay ends, not when the call is queued, so a hook
            // cleared in the meantime is skipped.
            Invoke(
                [] {
                    if (tutorialRotateNext) tutorialRotateNext();
                },
                1.f, true);
            return;
        case RotateClick::OfferAd: {
            engine::Ref<RotateController> self(this);
            auto showAd = [self] {
                if (self) self->ShowRotateByRewardAds();
            };
            if (rewardWatchAdsButton) {
                // Clearing first leaves one handler on the button. Otherwise two offers would
                // leave two subscriptions, and one press would ask for two ads.
                rewardWatchAdsButton->onClick.Clear();
                rewardWatchAdsButton->onClick.Subscribe(showAd);
            }
            if (popUpController) popUpController->ShowRewardPopUp(0);
            // Without a watch-ads button the popup cannot offer the ad, so it is shown at once.
            if (!rewardWatchAdsButton) showAd();
            return;
        }
    }
}

void RotateController::ShowRotateByRewardAds() {
    engine::Ref<RotateController> self(this);
    // The reward can arrive after this controller is gone, hence the Ref tested first. The buttons
    // are refreshed last so that they are drawn from the raised stock.
    auto onReward = [self] {
        if (!self) return;
        if (self->popUpController) self->popUpController->HideRewardPopUp();
        self->ActiveRotateMode();
        if (DBController* db = DBController::Instance().Get()) db->ROTATE_STOCK += 1;
        self->RefreshBoosterButtons();
    };
    if (Kel::Ad::ApplovinMaxController* ads = Kel::Ad::ApplovinMaxController::Instance().Get())
        ads->ShowRewardedAd(onReward, {}, {}, "rotate");
    else
        engine::Log::Warning("RotateController: no ads controller; the rotate ad cannot be shown");
}

void RotateController::ShowIconIfTurnable(int slot) {
    if (!spawnerController || !rotateUI) return;
    const auto& pieces = spawnerController->LstShape();
    if (slot < 0 || slot >= static_cast<int>(pieces.size())) return;
    ShapeSpawnByData* piece = pieces[static_cast<size_t>(slot)].Get();
    if (!piece) return;
    if (piece->CanRotate()) rotateUI->ActiveIconByIndex(slot);
    // A greyed piece that can turn meets both conditions: its icon is told to show and then to
    // hide, and the later call wins because RotateUI kills the running fade.
    if (!piece->CanRotate() || piece->IsHide()) rotateUI->DeActiveIconByIndex(slot);
}

// The flag is set before the guard, so the mode is armed even with no tray or icons to draw.
// Unlike ShowIconIfTurnable, this does not look at IsHide, so a greyed piece gets its icon too.
void RotateController::ActiveRotateMode() {
    GameConst::isRotateMode = true;
    if (!spawnerController || !rotateUI) return;
    const auto& pieces = spawnerController->LstShape();
    for (int slot = 0; slot < static_cast<int>(pieces.size()); ++slot) {
        ShapeSpawnByData* piece = pieces[static_cast<size_t>(slot)].Get();
        if (!piece || !piece->CanRotate()) continue;
        // A placed piece stays in its slot scaled to nothing.
        if (!GameConst::isTutorialGame && piece->transform().localScale().x == 0.f) continue;
        rotateUI->ActiveIconByIndex(slot);
    }
}

// The turn-back is a routine on the spawner, so pieces may still be turning when this returns. In
// the tutorial they keep the rotation they have.
void RotateController::DeActiveRotateMode() {
    GameConst::isRotateMode = false;
    if (rotateUI) rotateUI->DeActiveIcon();
    if (!GameConst::isTutorialGame && spawnerController)
        spawnerController->StartRoutine(spawnerController->AutoRotateBackShape(), "AutoRotateBackShape");
}

void RotateController::DeActiveRotateNonAnim() {
    GameConst::isRotateMode = false;
    if (rotateUI) rotateUI->DeActiveIcon();
}

void RotateController::RefreshBoosterButtons() {
    if (!spawnerController) return;
    if (SpawnUI* ui = spawnerController->GetSpawnUI()) {
        ui->SetRotOutOfMoney();
        ui->SetReSpawnOutOfMoney();
    }
}

void RotateController::RecheckRotate() {
    const RotateButtonState s = ButtonState();
    switch (DecideRotateRecheck(s.armed, s.coins, s.price)) {
        case RotateRecheck::Nothing:
            return;
        case RotateRecheck::Disarm:
            RefreshBoosterButtons();
            DeActiveRotateMode();
            return;
        case RotateRecheck::ShowIcons:
            if (!spawnerController) return;
            for (int slot = 0; slot < static_cast<int>(spawnerController->LstShape().size()); ++slot)
                ShowIconIfTurnable(slot);
            return;
    }
}

// Takes the same decision as RecheckRotate for one slot, but disarming here leaves the booster
// buttons as they are.
void RotateController::RecheckRotateByIndex(int slot) {
    const RotateButtonState s = ButtonState();
    switch (DecideRotateRecheck(s.armed, s.coins, s.price)) {
        case RotateRecheck::Nothing:
            return;
        case RotateRecheck::Disarm:
            DeActiveRotateMode();
            return;
        case RotateRecheck::ShowIcons:
            ShowIconIfTurnable(slot);
            return;
    }
}
