// The board's scoring, payout and end-of-game rules as plain functions.
#pragma once
#include <span>
#include <vector>

#include "game/board/model/GemType.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/LayoutRecords.h"

// Bonus of a move by the lines it clears: 0, 1, then L(L+1)/2 for 2 to 4 lines; any other count
// gives the count itself (five lines earn 5, six earn 6). The drop after four lines is the game's
// scoring as designed, not a slip: a five-line move scores less than a four-line one. Keep it.
int LineBonus(int lines);
// 10 per block of the piece plus 10 per bonus point.
int MoveScore(int blocks, int lines);

bool IsClassicMode(PlayMode mode);

// Coins a classic move pays for the gems it turned into coins: never below 0, and at most the
// largest int however large the remote amount.
int ClassicGemCoins(int gemsCleared, int coinAddClearGem, int lines);
// Experience a classic move earns: 2^lines once it clears any line, else 0.
int ClassicExpGain(int lines);

struct LevelProgress {
    bool collectGemLevel = false;  // collect a total of gems
    int collectGemCount = 0;       // gems still to collect there
    bool gemLevel = false;         // per-colour gem goals
    std::vector<int> gemTargets;   // what is left of each colour goal
    bool scoreMission = false;
    int score = 0;
    int scoreTarget = 0;
};

// The win test after a move: only numbered, daily and journey levels can be won, never the guided
// first game; a level without any goal is never won.
bool IsLevelWon(PlayMode mode, bool tutorialGame, const LevelProgress& progress);

// One tray position as the lose test reads it.
struct TraySlotState {
    int shapeId = -1;     // -1 = empty
    bool isHide = false;  // greyed out: fits nowhere
};

// The lose test: the game goes on while the tray is about to refill (no piece left) or some tray
// piece still fits.
bool IsGameLost(int shapeRemain, std::span<const TraySlotState> tray);

// Which mission display a counted gem refreshes.
enum class MissionRefresh {
    None,
    CollectCountLater,  // the collect-gem count display, a second later
    GemTargetsNow,      // the per-colour goal display, at once
};

// Counts one bare gem met by the clearing walk against the level's goals: a collect-gem level
// takes it off its count and off the first goal of its colour; a gem level outside the classic
// modes takes it off the first goal of its colour.
MissionRefresh CountClearedGem(GemType colour, PlayMode mode, bool collectGemLevel, bool gemLevel,
                               int& collectGemCount, std::vector<GemCondition>& targets);
