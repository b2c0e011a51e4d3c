// Which difficulty level a new tray is drawn from: the classic table by score
// against the best score, the adventure table by mission progress in levels.
#pragma once
#include "game/foundation/model/GameConst.h"

enum class DifficultyTable { Classic, Adventure };

struct DifficultyPick {
    DifficultyTable table = DifficultyTable::Classic;
    int index = 0;
    bool operator==(const DifficultyPick&) const = default;
};

// What the choice reads; the component fills it from the data store, the
// session state and the level's conditions.
struct DifficultyInputs {
    PlayMode playMode = PlayMode::ClassicNew;
    int classicScore = 0;  // CUR_SCORE_CLASSIC
    int bestScoreRef = 1000;
    bool isGem = false;  // the level has a gem mission
    bool isScore = false;
    int scoreCondition = -1;
    int currentScore = 0;    // GameState.currentScore
    int totalGemTarget = 0;  // GameState.totalGemTarget
    int remainingGems = 0;   // sum of the positive gem targets still open
};

// The best score the classic ratio is measured against for a whole game:
// the stored best, or 1000 while that is 999 or less.
int BestScoreRef(int storedBestScore);

// Collected share of the level's gems, 0..1; 0 without a positive target.
float GemProgress(int totalGemTarget, int remainingGems);
// Score against the target, unclamped; 0 without a positive target.
float ScoreProgress(int currentScore, int scoreCondition);

// Logs the ratio lines the designers read while tuning.
DifficultyPick ChooseDifficulty(const DifficultyInputs& in);
