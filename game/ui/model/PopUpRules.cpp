#include "game/ui/model/PopUpRules.h"

#include <limits>

#include "game/ui/model/DailyRewardRule.h"

bool CountGate(int n, int count) {
    if (n == 0) return count == 0;
    if (n < 0) return true;
    return count % n == 0;
}

InterEligibility IsShowInter(const InterContext& c) {
    InterEligibility r;
    switch (c.mode) {
        case PlayMode::LevelMode:
            r.show = c.highestModeUnlock != 0 || c.level >= c.levelStartInter;
            r.clearLevelFlag = !r.show;
            break;
        case PlayMode::DailyMode:
            r.show = c.dailyGamePlayCount >= c.levelStartInter;
            r.clearDailyFlag = !r.show;
            break;
        case PlayMode::ClassicContinue:
        case PlayMode::ClassicNew:
            r.show = true;
            break;
        case PlayMode::Journey:
            r.show = false;
            break;
    }
    return r;
}

bool IsInterAfterWin(const InterContext& c) {
    switch (c.mode) {
        case PlayMode::LevelMode:
            return c.highestModeUnlock == 0 && c.level >= c.levelStartInter;
        case PlayMode::Journey:
            return false;
        default:
            return c.dailyGamePlayCount >= c.levelStartInter;
    }
}

PostWinStep DecidePostWin(int gamePlayCount, int numToShowReview, int interEnd, bool interAllowed,
                          bool interAvailable) {
    if (CountGate(numToShowReview, gamePlayCount)) return PostWinStep::Review;
    if (interAllowed && CountGate(interEnd, gamePlayCount) && interAvailable)
        return PostWinStep::Interstitial;
    return PostWinStep::None;
}

std::string PlayModeName(PlayMode mode) {
    switch (mode) {
        case PlayMode::LevelMode:
            return "LevelMode";
        case PlayMode::DailyMode:
            return "DailyMode";
        case PlayMode::ClassicContinue:
            return "ClassicContinue";
        case PlayMode::ClassicNew:
            return "ClassicNew";
        case PlayMode::Journey:
            return "Journey";
    }
    return "LevelMode";
}

namespace {

// A remote amount times two stays an int: out-of-range remote values are clamped, not wrapped.
int Doubled(int coins) {
    const long long twice = 2LL * coins;
    if (twice > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (twice < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(twice);
}

// A win never takes coins away: a negative remote amount grants nothing.
int NotNegative(int coins) {
    return coins < 0 ? 0 : coins;
}

}  // namespace

WinCoins CoinsOfWin(const WinCoinInput& in) {
    WinCoins out;
    const std::string mode = PlayModeName(in.mode);
    int base = 0;
    switch (in.mode) {
        case PlayMode::LevelMode:
            base = in.currentLevel == in.storedLevel ? in.coinFirst : in.coinLast;
            out.analyticsAmount = base;
            out.itemId = "Mode_" + mode + "_Level" + std::to_string(in.currentLevel);
            break;
        case PlayMode::DailyMode:
            base = in.coinDaily;
            out.analyticsAmount = base;
            out.itemId = "Mode_" + mode;
            break;
        case PlayMode::Journey:
            base = Doubled(in.coinFirst);
            out.analyticsAmount = in.coinFirst;
            out.itemId = "Mode_" + mode + "_Level" + std::to_string(in.journeyLevel);
            break;
        case PlayMode::ClassicContinue:
        case PlayMode::ClassicNew:
            return out;
    }
    base = NotNegative(base);
    out.analyticsAmount = NotNegative(out.analyticsAmount);
    out.granted = GameConst::ApplyNoAdsRatio(base, in.noAdsOwned);
    return out;
}

UnlockDecision DecideUnlock(const UnlockInput& in) {
    UnlockDecision d;
    if (in.highestModeUnlock == 0) {
        if (in.level - 1 >= in.levelUnlockDaily && !in.unlockDaily) {
            d.setUnlockDaily = true;
            d.showPopup = true;
            return d;
        }
        if (in.level - 1 >= in.levelUnlockClassic && !in.unlockClassic) {
            d.setUnlockClassic = true;
            d.showPopup = true;
            return d;
        }
    }
    if (CountGate(in.numShowJourney, in.gamePlayCount)) {
        d.showPopup = true;
        d.byGate = true;
    }
    return d;
}

int64_t NextMidnightTicks(int64_t ticks) {
    constexpr int64_t kDay = int64_t{864'000'000'000};  // 100 ns ticks in a day
    if (ticks < 0) ticks = 0;
    return (ticks / kDay + 1) * kDay;
}

DateOpenResult CheckDateOpen(int64_t nowTicks, int64_t storedTicks) {
    // The rule without a record of the days offered, as for a save that has none yet.
    const DailyRewardCheck c = CheckDailyReward(nowTicks, storedTicks, {});
    DateOpenResult r;
    r.openDailyReward = c.open;
    r.store = c.storeDate;
    r.storedTicks = c.dateOpenTicks;
    r.resetFuture = c.clockBack;
    return r;
}

OfferRotation NextOfferRotation(OfferRotation before) {
    if (before.dailyOffer && before.noAds) return before;
    if (before.dailyOffer) return {false, true};
    return {true, false};
}
