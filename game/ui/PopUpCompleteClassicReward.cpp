#include "game/ui/PopUpCompleteClassicReward.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "game/board/ClassicExp.h"
#include "game/board/model/HudRules.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/OutcomeCommit.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/services/GameAnalyticController.h"
#include "game/ui/model/ShopRules.h"

void PopUpCompleteClassicReward::Start() {
    if (bound_ || !btnClose) return;
    bound_ = true;
    engine::Ref<PopUpCompleteClassicReward> self(this);
    btnClose->onClick.Subscribe([self] {
        if (self) self->OnOkeClick();
    });
}

void PopUpCompleteClassicReward::LoadUI() {
    if (txtCoin) txtCoin->SetText("x" + std::to_string(rewardCoin));
    if (!classicExpPopUp) return;
    const DBController* db = DBController::Instance().Get();
    if (classicExpPopUp->TxtLevel() && db)
        classicExpPopUp->TxtLevel()->SetText(std::to_string(db->LEVEL_CLASSIC.Get()));
    classicExpPopUp->IsOnPopUp = true;
    classicExpPopUp->UpdateUIPopUp(db ? db->EXP_CURRENT_CLASSIC.Get() : 0);
}

void PopUpCompleteClassicReward::ShowPopUp(float y, float duration, Callback onComplete) {
    if (open_ && !granted_) AddCoin();  // an opening over an unfinished one pays that one first
    // The HUD adds the chest's coins through CoinChange and applies the no-ads ratio to that gain
    // (once); the popup shows exactly what the HUD will add.
    baseCoin_ = shop_rules::ClassicRewardCoins(
        GameState::classicRewardExp,
        Kel::Analytic::GameAnalyticController::RemoteOrDefaults().Coin_Exp_Ratio(), false, 1.f);
    rewardCoin = hud::CoinChangeApplied(baseCoin_, GameState::isNoAdsOwned, GameConst::noAdsCoinRatio);
    granted_ = false;
    const int opening = ++opening_;
    LoadUI();
    open_ = true;
    engine::Ref<PopUpCompleteClassicReward> self(this);
    ShowCover(0.5f, [self, y, duration, onComplete, opening] {
        // Closed while the cover came up: no slide-in.
        if (!self || !self->open_) return;
        self->PopUpBase::ShowPopUp(y, duration, onComplete);
        self->Invoke(
            [self, opening] {
                if (!self || self->opening_ != opening || self->granted_) return;
                if (self->rewardEffect) self->rewardEffect->ShowCoinEffect(10);
                self->AddCoin();
            },
            kCoinDelaySeconds, true);
    });
}

void PopUpCompleteClassicReward::AddCoin() {
    if (granted_) return;
    granted_ = true;
    // The coins and the chest's "paid" mark land in one commit: a kill between the two would
    // otherwise pay the chest again at the next start.
    OutcomeCommit commit(engine::PlayerPrefs::Store(), "Classic reward: the chest's coins");
    EventHub::PushEvent(EventId::CoinChange, baseCoin_);
    if (ClassicExp* exp = engine::FindObjectOfType<ClassicExp>()) exp->RewardPaid();
    commit.Commit();
}

void PopUpCompleteClassicReward::OnOkeClick() {
    PlaySound(static_cast<int>(SoundId::Click));
    HidePopUp(kHiddenY, 0.6f);
}

void PopUpCompleteClassicReward::HidePopUp(float y, float duration, Callback onComplete) {
    // Closed before the coins flew: they are paid now, not lost.
    AddCoin();
    ++opening_;
    engine::Ref<PopUpCompleteClassicReward> self(this);
    PopUpBase::HidePopUp(y, duration, [self, onComplete] {
        if (onComplete) onComplete();
        EventHub::PushEvent(EventId::OnPopUpExpClassicClose, false);
        if (!self) return;
        if (self->tfmPopup) self->tfmPopup->gameObject().SetActive(false);
        self->HideCover();
        if (self->classicExpPopUp) self->classicExpPopUp->ResetUIPopUp();
    });
}
