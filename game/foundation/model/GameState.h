// The running app's session state: what is played, where the player is, counters.
#pragma once
#include "game/foundation/model/GameConst.h"

// Every field with its type and its value at launch, written once (see GameConst.h).
#define TESSERA_GAME_STATE_FIELDS(X) \
    X(SceneKind, currentScene, SceneKind::MainMenu) \
    X(int, currentLevel, 1) \
    X(int, levelMapTurnLevel, 5) \
    X(int, gamePlayCount, 0) \
    X(bool, isBackToHome, true) \
    X(float, gameStartTime, 0.f) \
    X(int, blockCount, 0) \
    X(int, rotateCount, 0) \
    X(int, shuffleCount, 0) \
    X(int, languageIndex, 0) \
    X(bool, isDailyGemGot, false) \
    X(int, dailyMonthIndex, 0) \
    X(int, dailyDay, 0) \
    X(PlayMode, playMode, PlayMode::LevelMode) \
    X(bool, isBlockMission, true) \
    X(bool, isPhoneLayout, true) \
    X(int, scoreTarget, 0) \
    X(int, currentScore, 0) \
    X(bool, isInterOnLevel, true) \
    X(bool, isInterOnDaily, true) \
    X(int, restartCount, 0) \
    X(int, collectionIndex, 0) \
    X(int, journeyLevel, 0) \
    X(int, journeyCollection, 0) \
    X(bool, isNoAdsOwned, false) \
    X(int, classicRewardExp, 0) \
    X(bool, isShowDailyGemAnim, false) \
    X(bool, isBackFromJourney, false) \
    X(int, totalGemTarget, 0)

struct GameState {
    TESSERA_GAME_STATE_FIELDS(TESSERA_STATIC_FIELD)

    // Back to the launch values; for tests.
    static void Reset();
};
