// The running app's session state: what is played, where the player is, counters.
#pragma once
#include "game/foundation/model/GameConst.h"

struct GameState {
    static inline SceneKind currentScene = SceneKind::MainMenu;
    static inline int currentLevel = 1;
    static inline int levelMapTurnLevel = 5;
    static inline int gamePlayCount = 0;
    static inline bool isBackToHome = true;
    static inline float gameStartTime = 0.f;
    static inline int blockCount = 0;
    static inline int rotateCount = 0;
    static inline int shuffleCount = 0;
    static inline int languageIndex = 0;
    static inline bool isDailyGemGot = false;
    static inline int dailyMonthIndex = 0;
    static inline int dailyDay = 0;
    static inline PlayMode playMode = PlayMode::LevelMode;
    static inline bool isBlockMission = true;
    static inline bool isPhoneLayout = true;
    static inline int scoreTarget = 0;
    static inline int currentScore = 0;
    static inline bool isInterOnLevel = true;
    static inline bool isInterOnDaily = true;
    static inline int restartCount = 0;
    static inline int collectionIndex = 0;
    static inline int journeyLevel = 0;
    static inline int journeyCollection = 0;
    static inline bool isNoAdsOwned = false;
    static inline int classicRewardExp = 0;
    static inline bool isShowDailyGemAnim = false;
    static inline bool isBackFromJourney = false;
    static inline int totalGemTarget = 0;

    // Back to the launch values; for tests.
    static void Reset();
};
