/*
 * Picks the difficulty table and level from how far the player has come. Classic modes compare the
 * score with the best score; other modes use score progress, gem progress or the mean of both, and
 * fall back to the first classic level when there is no mission.
 */
#include "game/board/model/DifficultyChoice.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/base/Log.h"

namespace {
std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
bool IsClassic(PlayMode mode) {
    return mode == PlayMode::ClassicContinue || mode == PlayMode::ClassicNew;
}
}  // namespace

int BestScoreRef(int storedBestScore) {
    return storedBestScore <= 999 ? 1000 : storedBestScore;
}

float GemProgress(int totalGemTarget, int remainingGems) {
    if (totalGemTarget <= 0) return 0.f;
    float p = static_cast<float>(totalGemTarget - remainingGems) / static_cast<float>(totalGemTarget);
    // Clamping covers a remaining count above the total or below zero.
    return std::clamp(p, 0.f, 1.f);
}

float ScoreProgress(int currentScore, int scoreCondition) {
    // A level saved without a real target must not divide by zero.
    if (scoreCondition <= 0) return 0.f;
    return static_cast<float>(currentScore) / static_cast<float>(scoreCondition);
}

DifficultyPick ChooseDifficulty(const DifficultyInputs& in) {
    if (IsClassic(in.playMode)) {
        // A reference of zero or less becomes 1000, so the division is defined. A score of 900
        // then gives 0.9 and level 1, and 1200 gives 1.2 and level 2.
        int best = in.bestScoreRef > 0 ? in.bestScoreRef : BestScoreRef(0);
        float ratio = static_cast<float>(in.classicScore) / static_cast<float>(best);
        engine::Log::Info("====== score ratio classic  = " + Num(ratio));
        if (ratio <= 0.7f) return {DifficultyTable::Classic, 0};
        if (ratio <= 1.1f) return {DifficultyTable::Classic, 1};
        engine::Log::Info("==== set diff to HARD");
        return {DifficultyTable::Classic, 2};
    }
    float gem = GemProgress(in.totalGemTarget, in.isGem ? in.remainingGems : 0);
    if (in.isScore) {
        float progress = ScoreProgress(in.currentScore, in.scoreCondition);
        if (in.isGem) {
            // The score share is capped first so that extra points cannot stand in for gems: twice
            // the target with 0.2 of the gems gives (1 + 0.2) / 2 = 0.6, level 0.
            progress = (std::clamp(progress, 0.f, 1.f) + gem) / 2.f;
            engine::Log::Info("======= complexityRatio = " + Num(progress));
        }
        if (progress <= 0.7f) return {DifficultyTable::Adventure, 0};
        if (progress <= 1.0f) return {DifficultyTable::Adventure, 1};
        return {DifficultyTable::Adventure, 0};
    }
    if (in.isGem) return {DifficultyTable::Adventure, gem <= 0.7f ? 0 : 1};
    return {DifficultyTable::Classic, 0};
}
