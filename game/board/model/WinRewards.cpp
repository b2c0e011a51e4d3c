/*
 * Works out what a win pays and reports: CoinsOfWin picks a base amount and an item id by mode,
 * lifts negative amounts to zero, then applies the no-ads ratio to the granted coins alone.
 */
#include "game/board/model/WinRewards.h"

#include <limits>

#include "game/services/model/TrackingEvents.h"

std::string PlayModeName(PlayMode mode) {
    return TrackingEvents::PlayModeName(mode);
}

namespace {

// A remote amount times two stays an int: out-of-range remote values are clamped, not wrapped.
int Doubled(int coins) {
    // Widened before multiplying, as an int product could overflow first.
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
            // Winning level 7 with 7 stored pays coinFirst; replaying level 3 pays coinLast.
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
            // Reports the single amount: with coinFirst at 30, the base is 60 and the report 30.
            out.analyticsAmount = in.coinFirst;
            out.itemId = "Mode_" + mode + "_Level" + std::to_string(in.journeyLevel);
            break;
        case PlayMode::ClassicContinue:
        case PlayMode::ClassicNew:
            // Classic games earn nothing here: zero coins and an empty item id.
            return out;
    }
    base = NotNegative(base);
    out.analyticsAmount = NotNegative(out.analyticsAmount);
    out.granted = GameConst::ApplyNoAdsRatio(base, in.noAdsOwned);
    return out;
}
