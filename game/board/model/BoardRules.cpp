/*
 * Turns a move's blocks, lines and gems into score, coins and experience, and tests whether the
 * game is won or lost. Nothing is kept between calls: CountClearedGem alone writes to its caller's
 * data. It lowers the gem counts without a floor, and IsLevelWon accordingly takes a count at or
 * below zero as met.
 */
#include "game/board/model/BoardRules.h"

#include <limits>

int LineBonus(int lines) {
    if (lines >= 2 && lines <= 4) return lines * (lines + 1) / 2;
    // Deliberately not the triangle number: five lines earn 5 and six earn 6 (see the header).
    return lines;
}

int MoveScore(int blocks, int lines) {
    // Four blocks and three lines give 40 + 10 * 6 = 100.
    return 10 * blocks + 10 * LineBonus(lines);
}

bool IsClassicMode(PlayMode mode) {
    return mode == PlayMode::ClassicContinue || mode == PlayMode::ClassicNew;
}

int ClassicGemCoins(int gemsCleared, int coinAddClearGem, int lines) {
    if (gemsCleared <= 0 || coinAddClearGem <= 0 || lines <= 0) return 0;
    // Each factor is at most the largest int; the product is worked out in 64 bits, one step
    // at a time, and stops growing once it is past the int range.
    constexpr long long kMax = std::numeric_limits<int>::max();
    long long coins = static_cast<long long>(gemsCleared) * coinAddClearGem;
    // Leaving here keeps the next product within 64 bits, since both of its factors are then at
    // most kMax.
    if (coins > kMax) return static_cast<int>(kMax);
    coins *= lines;
    return coins > kMax ? static_cast<int>(kMax) : static_cast<int>(coins);
}

int ClassicExpGain(int lines) {
    if (lines <= 0) return 0;
    // 1 << 30 is the largest power of two a 32-bit int holds, so higher line counts stay at it.
    return lines >= 30 ? (1 << 30) : (1 << lines);
}

bool IsLevelWon(PlayMode mode, bool tutorialGame, const LevelProgress& p) {
    if (tutorialGame) return false;
    if (mode != PlayMode::LevelMode && mode != PlayMode::DailyMode && mode != PlayMode::Journey) return false;
    const bool scoreOk = !p.scoreMission || p.score >= p.scoreTarget;
    // The collect goal goes first: when both gem flags are set, gemTargets is not read.
    if (p.collectGemLevel) return p.collectGemCount <= 0 && scoreOk;
    if (p.gemLevel) {
        for (int left : p.gemTargets) {
            if (left > 0) return false;
        }
        return scoreOk;
    }
    return p.scoreMission && p.score >= p.scoreTarget;
}

bool IsGameLost(int shapeRemain, std::span<const TraySlotState> tray) {
    // This has to come before the loop, which finds no piece in an all-empty tray and would report
    // a loss.
    if (shapeRemain == 0) return false;
    for (const TraySlotState& slot : tray) {
        if (slot.shapeId != -1 && !slot.isHide) return false;
    }
    return true;
}

namespace {

void TakeFromFirstTarget(GemType colour, std::vector<GemCondition>& targets) {
    for (GemCondition& target : targets) {
        if (target.gemType == ToInt(colour)) {
            target.value -= 1;
            return;
        }
    }
}

}  // namespace

MissionRefresh CountClearedGem(GemType colour, PlayMode mode, bool collectGemLevel, bool gemLevel,
                               int& collectGemCount, std::vector<GemCondition>& targets) {
    if (collectGemLevel) {
        // The total drops for a gem of any colour, even when no goal matches it.
        collectGemCount -= 1;
        TakeFromFirstTarget(colour, targets);
        return MissionRefresh::CollectCountLater;
    }
    if (!IsClassicMode(mode) && gemLevel) {
        TakeFromFirstTarget(colour, targets);
        return MissionRefresh::GemTargetsNow;
    }
    return MissionRefresh::None;
}
