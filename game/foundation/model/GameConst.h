// Game-wide numbers and switches shared by every scene; never saved.
#pragma once

enum class PlayMode { LevelMode = 0, DailyMode = 1, ClassicContinue = 2, ClassicNew = 3, Journey = 4 };
enum class SceneKind { MainMenu = 0, GamePlay = 1 };

struct GameConst {
    static inline int boardSize = 10;
    static inline int trayShapeCount = 3;
    static inline int modeCount = 8;
    static inline int levelCount = 100;
    static inline bool isRotateMode = false;
    static inline int rotatePrice = 100;
    static inline int shufflePrice = 100;
    static inline int classicBaseExp = 100;
    static inline bool isTutorialGame = false;
    static inline bool isShowAds = true;
    static inline int dailyWinTarget = 24;
    static inline int journeyItemCount = 23;
    static inline int journeyCollectionCount = 3;
    static inline float noAdsCoinRatio = 1.5f;
    static inline int dailyRewardCoin = 200;
    static inline int logoAdPlaceCount = 0;

    // Back to the launch values; for tests.
    static void Reset();
    // A coin gain with the no-ads multiplier applied when owned (halves round to even).
    static int ApplyNoAdsRatio(int coins, bool owned);
};
