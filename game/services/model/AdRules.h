// The ads controller's decisions as plain rules: why a show is refused, how
// long a failed load waits before the next try, which watched-ad counts are
// milestones, and whether a rewarded show ended with or without its reward.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace Kel::Ad {

// Flags delivered to every show callback that takes a result.
enum class AdResult : int {
    Unknown = 0,
    Completed = 1,
    BuyNoAd = 2,
    NotInitialized = 4,
    SetTurnOnAdFalse = 8,
    AdNotAvailable = 16,
};

constexpr AdResult operator|(AdResult a, AdResult b) {
    return static_cast<AdResult>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AdResult operator&(AdResult a, AdResult b) {
    return static_cast<AdResult>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(AdResult value, AdResult flag) {
    return (value & flag) == flag;
}

struct AdGateState {
    bool isNoAd = false;
    bool turnOnAd = false;
    bool isInitialized = false;
};

// The reasons an interstitial or app-open show is refused; Unknown (0) when the gate is open.
AdResult GateReasons(const AdGateState& state);
inline bool GateOpen(const AdGateState& state) {
    return GateReasons(state) == AdResult::Unknown;
}

// Back-off for the interstitial and rewarded loads: 2, 4, 8 ... 64 seconds and
// 64 from then on; a successful load starts again from 2.
class LoadRetryBackoff {
public:
    // Counts the failure and returns the delay before the next load, in seconds.
    float OnLoadFailed();
    void OnLoaded() { attempt_ = 0; }
    int Attempt() const { return attempt_; }

private:
    int attempt_ = 0;
};

// What a watched-ads count sends: the app analytics event for 5, 10 and 20;
// the game analytics design event and the attribution event for 3, 5, 10, 20, 30, 50 and 100.
struct WatchMilestone {
    std::string name;  // "WATCH_{0}_ADS"
    bool toAppAnalytics = false;
    bool toGameAnalyticsAndAttribution = false;
    bool Any() const { return toAppAnalytics || toGameAnalyticsAndAttribution; }
};
WatchMilestone WatchAdMilestone(int count);

// One rewarded show ends either rewarded or not, exactly once. The service may
// report the reward just before or just after the ad closes, so a close
// without a reward only opens a short grace period: a reward reported within
// it still counts, and Settle() at its end decides "no reward". Whatever comes
// after the decision is ignored.
class RewardDecision {
public:
    enum class Outcome { Pending, Closing, Rewarded, NoReward };

    void Begin() { outcome_ = Outcome::Pending; }
    // True when this report decides the show as rewarded.
    bool OnRewardReceived();
    // True when the ad closed undecided: call Settle() after the grace period.
    bool OnHidden();
    // True when the grace period ends undecided, deciding the show as not rewarded.
    bool Settle();
    Outcome Current() const { return outcome_; }

private:
    Outcome outcome_ = Outcome::Pending;
};

// Seconds an ad was on screen, rounded up.
int WatchTimeSeconds(float realTimeNow, float showStartTime);

// The network responses of a failed load's waterfall, for the failure report.
struct WaterfallResponse {
    std::vector<std::string> data;
    std::string ToJson() const { return engine::Json{{"data", data}}.dump(); }
};

}  // namespace Kel::Ad
