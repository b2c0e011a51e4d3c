// What a won game pays: the coins by play mode (the first win of the newest level, a replayed
// level, a daily day, a journey level), the amount reported to analytics and its item id.
#pragma once
#include <string>

#include "game/foundation/model/GameConst.h"

// The coins of a win, worked out once when the board books it.
struct WinCoins {
    int granted = 0;          // added to the saved balance and shown (no-ads ratio applied)
    int analyticsAmount = 0;  // the amount reported to analytics (no ratio)
    std::string itemId;       // the analytics item id; empty: no report
};
struct WinCoinInput {
    PlayMode mode = PlayMode::LevelMode;
    int currentLevel = 1;  // the level won
    int storedLevel = 1;   // the saved LEVEL before the win advances it
    int journeyLevel = 0;  // the journey level won
    int coinFirst = 30;    // remote "new_lvl_coin"
    int coinLast = 15;     // remote "old_lvl_coin"
    int coinDaily = 100;   // remote "coin_daily "
    bool noAdsOwned = false;
};
WinCoins CoinsOfWin(const WinCoinInput& in);

// "LevelMode", "DailyMode", "ClassicContinue", "ClassicNew", "Journey".
std::string PlayModeName(PlayMode mode);
