// Game-wide numbers and switches shared by every scene; never saved.
#pragma once

enum class PlayMode { LevelMode = 0, DailyMode = 1, ClassicContinue = 2, ClassicNew = 3, Journey = 4 };
enum class SceneKind { MainMenu = 0, GamePlay = 1 };

// Every field with its type and its value at launch, written once: the fields and Reset() are
// both made from this list, so a launch value cannot differ from the one tests return to.
#define TESSERA_GAME_CONST_FIELDS(X) \
    X(int, boardSize, 10)            \
    X(int, trayShapeCount, 3)        \
    X(int, modeCount, 8)             \
    X(int, levelCount, 100)          \
    X(bool, isRotateMode, false)     \
    X(int, rotatePrice, 100)         \
    X(int, shufflePrice, 100)        \
    X(int, classicBaseExp, 100)      \
    X(bool, isTutorialGame, false)   \
    X(bool, isShowAds, true)         \
    X(int, dailyWinTarget, 24)       \
    X(int, journeyItemCount, 23)     \
    X(int, journeyCollectionCount, 3) \
    X(float, noAdsCoinRatio, 1.5f)   \
    X(int, dailyRewardCoin, 200)     \
    X(int, logoAdPlaceCount, 0)

#define TESSERA_STATIC_FIELD(type, name, launch) static inline type name = launch;

struct GameConst {
    TESSERA_GAME_CONST_FIELDS(TESSERA_STATIC_FIELD)

    // Back to the launch values; for tests.
    static void Reset();
    // A coin gain with the no-ads multiplier applied when owned (halves round to even).
    static int ApplyNoAdsRatio(int coins, bool owned);
};
