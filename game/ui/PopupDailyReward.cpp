/*
 * Pays the daily coins for a watched ad, at most once per opening. ShowPopUp resets the claim and
 * advances opening_; ClaimDailyReward captures that number in the grant it hands to the ad, and
 * the grant reaches GrantReward only while the number still matches. GrantReward then books the
 * coins, pushes the event and hides the popup.
 */
#include "game/ui/PopupDailyReward.h"

#include "engine/base/Log.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/services/ApplovinMaxController.h"

void PopupDailyReward::Start() {
    if (!bound_ && btnClaim) {
        engine::Ref<PopupDailyReward> self(this);
        btnClaim->onClick.Subscribe([self] {
            if (self) self->ClaimDailyReward();
        });
    }
    bound_ = true;
    // An opening that came before Start keeps its exit as ShowPopUp left it.
    if (gobjNoThanks && !open_) gobjNoThanks->SetActive(false);
}

void PopupDailyReward::ShowPopUp(float y, float duration, Callback onComplete) {
    // A new opening is a new claim.
    claim_ = {};
    const int opening = ++opening_;
    open_ = true;
    engine::Ref<PopupDailyReward> self(this);
    // The last argument ties the late exit to this opening: once opening_ is 2, the test made for
    // opening 1 turns false.
    ShowWithLateExit(y, duration, onComplete, gobjNoThanks, kNoThanksDelaySeconds,
                     [self, opening] { return self && self->opening_ == opening; });
}

void PopupDailyReward::HidePopUp(float y, float duration, Callback onComplete) {
    engine::Ref<PopupDailyReward> self(this);
    PopUpBase::HidePopUp(y, duration, [self, onComplete] {
        if (onComplete) onComplete();
        // The caller's callback has just run and may have destroyed the popup, so the reference is
        // tested after it.
        if (!self) return;
        if (self->tfmPopup) self->tfmPopup->gameObject().SetActive(false);
        self->HideCover();
    });
}

void PopupDailyReward::ClaimDailyReward() {
    if (claim_.Granted()) return;
    engine::Ref<PopupDailyReward> self(this);
    const int opening = opening_;
    auto grant = [self, opening] {
        // A reward arriving for an earlier opening grants nothing now.
        if (self && self->opening_ == opening) self->GrantReward();
    };
    if (rewardedAd) {
        rewardedAd(grant);
        return;
    }
    auto ads = Kel::Ad::ApplovinMaxController::Instance();
    if (!ads) {
        engine::Log::Warning("PopupDailyReward: no ad controller; the reward waits for a later tap");
        return;
    }
    ads->ShowRewardedAd(grant, {}, {}, {});
}

void PopupDailyReward::GrantReward() {
    // The database is looked up before the claim is spent, so without one the opening can still be
    // claimed.
    DBController* db = DBController::Instance().Get();
    if (!db) return;
    if (!claim_.Claim()) return;
    db->ChangeCoins(GameConst::dailyRewardCoin, "PopupDailyReward");
    EventHub::PushEvent(EventId::DailyRewardClaimCoin);
    HidePopUp(1800.f, 0.5f);
}
