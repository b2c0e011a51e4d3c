#include "game/ui/PopUpController.h"

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/services/GameAnalyticController.h"

void PopUpController::Start() {
    if (btnPlayAgain && !playAgainBound_) {
        engine::Ref<PopUpController> self(this);
        btnPlayAgain->onClick.Subscribe([self] {
            if (self) self->OnPlayAgain();
        });
        playAgainBound_ = true;
    }
}

void PopUpController::ShowFailPopUp(engine::Ref<engine::GameObject> grid,
                                    engine::Ref<engine::GameObject> boardBG,
                                    const std::vector<engine::Ref<engine::GameObject>>& shapes) {
    (void)grid;
    (void)boardBG;
    (void)shapes;
    if (!failPopUp) {
        engine::Log::Error("PopUpController: no fail popup in this scene");
        return;
    }
    failPopUp->SetActive(true);
    failPopUp->transform().SetLocalScale({0.8f, 0.8f, 1.f});
    engine::Tween::Scale(&failPopUp->transform(), 1.f, 0.25f).SetEase(engine::Ease::OutBack).SetRealtime();
}

void PopUpController::ShowWinPopUp() {
    if (winPopUp) winPopUp->SetActive(true);
}

void PopUpController::ShowDailyOffer() {}

void PopUpController::ShowRewardPopUp(int type) {
    (void)type;
    if (rewardPopUp) rewardPopUp->SetActive(true);
}

void PopUpController::HideRewardPopUp() {
    if (rewardPopUp) rewardPopUp->SetActive(false);
}

void PopUpController::ShowClassicRewardPopUp() {
    const float ratio = Kel::Analytic::GameAnalyticController::RemoteOrDefaults().Coin_Exp_Ratio();
    const int coins = static_cast<int>(ratio * static_cast<float>(GameState::classicRewardExp));
    engine::Log::Info("PopUpController: classic chest reward of " + std::to_string(coins) + " coins");
    Invoke(
        [coins] {
            EventHub::PushEvent(EventId::CoinChange, coins);
            EventHub::PushEvent(EventId::OnPopUpExpClassicClose, false);
        },
        1.f, true);
}

void PopUpController::OnPlayAgain() {
    if (failPopUp) failPopUp->SetActive(false);
    if (winPopUp) winPopUp->SetActive(false);
    GameState::playMode = PlayMode::ClassicNew;
    GameConst::isRotateMode = false;
    engine::SceneManager::LoadScene(GameState::isPhoneLayout ? "GamePlay" : "GamePlay_Tablet");
}

bool PopUpController::IsFailShown() const {
    return failPopUp && failPopUp->activeSelf();
}

bool PopUpController::IsWinShown() const {
    return winPopUp && winPopUp->activeSelf();
}
