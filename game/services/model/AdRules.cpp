/*
 * Holds the ad decisions as small rules that call no ad service. GateReasons and WatchAdMilestone
 * depend only on their arguments, while LoadRetryBackoff and RewardDecision keep a little state
 * between the ad service's reports.
 */
#include "game/services/model/AdRules.h"

#include <algorithm>
#include <cmath>

namespace Kel::Ad {

AdResult GateReasons(const AdGateState& state) {
    AdResult reasons = AdResult::Unknown;
    if (state.isNoAd) reasons = reasons | AdResult::BuyNoAd;
    if (!state.turnOnAd) reasons = reasons | AdResult::SetTurnOnAdFalse;
    if (!state.isInitialized) reasons = reasons | AdResult::NotInitialized;
    return reasons;
}

float LoadRetryBackoff::OnLoadFailed() {
    // The count stops at 1000 so endless failures cannot overflow it; the delay stops growing at
    // the sixth.
    if (attempt_ < 1000) ++attempt_;
    return std::ldexp(1.0f, std::min(6, attempt_));
}

WatchMilestone WatchAdMilestone(int count) {
    WatchMilestone milestone;
    milestone.name = "WATCH_" + std::to_string(count) + "_ADS";
    // A count of 5 sets both flags, 3 sets only the second, and 4 sets neither.
    milestone.toAppAnalytics = count == 5 || count == 10 || count == 20;
    switch (count) {
        case 3:
        case 5:
        case 10:
        case 20:
        case 30:
        case 50:
        case 100:
            milestone.toGameAnalyticsAndAttribution = true;
            break;
        default:
            break;
    }
    return milestone;
}

bool RewardDecision::OnRewardReceived() {
    // Closing is accepted too, so a reward reported shortly after the close still counts.
    if (outcome_ != Outcome::Pending && outcome_ != Outcome::Closing) return false;
    outcome_ = Outcome::Rewarded;
    return true;
}

bool RewardDecision::OnHidden() {
    if (outcome_ != Outcome::Pending) return false;
    outcome_ = Outcome::Closing;
    return true;
}

bool RewardDecision::Settle() {
    if (outcome_ != Outcome::Closing) return false;
    outcome_ = Outcome::NoReward;
    return true;
}

int WatchTimeSeconds(float realTimeNow, float showStartTime) {
    return static_cast<int>(std::ceil(realTimeNow - showStartTime));
}

}  // namespace Kel::Ad
