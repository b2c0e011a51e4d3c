#include "game/foundation/model/GameConst.h"

#include <cmath>
#include <limits>

#include "game/foundation/model/GameState.h"

void GameConst::Reset() {
    boardSize = 10;
    trayShapeCount = 3;
    modeCount = 8;
    levelCount = 100;
    isRotateMode = false;
    rotatePrice = 100;
    shufflePrice = 100;
    classicBaseExp = 100;
    isTutorialGame = false;
    isShowAds = true;
    dailyWinTarget = 24;
    journeyItemCount = 23;
    journeyCollectionCount = 3;
    noAdsCoinRatio = 1.5f;
    dailyRewardCoin = 200;
    logoAdPlaceCount = 0;
}

int GameConst::ApplyNoAdsRatio(int coins, bool owned) {
    if (!owned) return coins;
    // std::nearbyint uses the current rounding mode, which is round-half-to-even.
    const double scaled = std::nearbyint(static_cast<double>(coins) * noAdsCoinRatio);
    // A large amount times the ratio stays an int (and a ratio that is not a number gives none).
    if (std::isnan(scaled)) return 0;
    if (scaled >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (scaled <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(scaled);
}

void GameState::Reset() {
    currentScene = SceneKind::MainMenu;
    currentLevel = 1;
    levelMapTurnLevel = 5;
    gamePlayCount = 0;
    isBackToHome = true;
    gameStartTime = 0.f;
    blockCount = 0;
    rotateCount = 0;
    shuffleCount = 0;
    languageIndex = 0;
    isDailyGemGot = false;
    dailyMonthIndex = 0;
    dailyDay = 0;
    playMode = PlayMode::LevelMode;
    isBlockMission = true;
    isPhoneLayout = true;
    scoreTarget = 0;
    currentScore = 0;
    isInterOnLevel = true;
    isInterOnDaily = true;
    restartCount = 0;
    collectionIndex = 0;
    journeyLevel = 0;
    journeyCollection = 0;
    isNoAdsOwned = false;
    classicRewardExp = 0;
    isShowDailyGemAnim = false;
    isBackFromJourney = false;
    totalGemTarget = 0;
}
