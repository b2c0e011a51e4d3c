/*
 * Decides which free cells receive gems or wood, without touching the board or keeping state
 * between calls. Each planner first rules out the situations in which nothing may drop, then works
 * out a count, caps it, and draws distinct cells from a private copy of the free list. The random
 * source is passed in, so the order of draws is part of the behaviour: moving one changes the
 * results for a given sequence. An empty plan is a normal answer that callers have to expect.
 */
#include "game/levels/model/GemSpawnPlanner.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/base/Log.h"

using engine::Log;

namespace {

// The exclusive bound of a draw up to a remote maximum. The maximum is outside input, so the
// largest int must not overflow.
int PastMax(int max) {
    // A maximum of 4 gives the bound 5, so 4 itself can be drawn. Only at the largest int is the
    // top value left out.
    return max == std::numeric_limits<int>::max() ? max : max + 1;
}

// A uniform pick among the cells not yet taken. Removing the pick (instead of drawing again
// on a repeat) gives the same distribution and always ends.
int TakeRandomCell(std::vector<int>& cells, engine::RandomSource& random) {
    // The list must not be empty; both callers cap their loops at the number of free cells. The
    // pick is removed from the caller's vector.
    const int pick = random.RangeInt(0, static_cast<int>(cells.size()));
    const int cell = cells[static_cast<size_t>(pick)];
    cells.erase(cells.begin() + pick);
    return cell;
}

// The result points into `targets`, so it holds only while that vector is unchanged.
const GemCondition* FirstTargetOf(const std::vector<GemCondition>& targets, int gemType) {
    for (const auto& t : targets)
        if (t.gemType == gemType) return &t;
    return nullptr;
}

}  // namespace

std::vector<int> GemSpawnPlanner::FreeCells(const std::vector<DataOnBoard>& board) {
    std::vector<int> free;
    for (size_t i = 0; i < board.size(); ++i)
        if (!board[i].isFill) free.push_back(static_cast<int>(i));
    return free;
}

int GemSpawnPlanner::GemCountFromRemote(PlayMode mode, const LevelRemoteValues& remote,
                                        engine::RandomSource& random) {
    const int chance = remote.GemBatchChanceFor(mode);
    // The comparison includes the chance itself: 30 lets through the rolls 0 to 30, which is 31 of
    // 100.
    if (random.RangeInt(0, 100) <= chance) return random.RangeInt(2, PastMax(remote.spawnGemMax));
    return 1;
}

int GemSpawnPlanner::ChooseGuardLayer(PlayMode mode, const LevelRemoteValues& remote, bool is2Layer,
                                      bool is3Layer, engine::RandomSource& random) {
    // Returns before any draw, so a classic game with layers hidden uses up no random number here.
    if (IsClassicMode(mode) && !remote.showLayerB) return 0;
    if (random.RangeInt(0, 100) >= remote.probSpawnGemLayer) return 0;
    // The upper bound is exclusive, so this draws 2 or 3 with equal odds.
    if (is2Layer && is3Layer) return random.RangeInt(2, 4);
    if (is2Layer) return 2;
    if (is3Layer) return 3;
    return 0;
}

BoardGemPlan GemSpawnPlanner::PlanBoardGems(const BoardGemInput& in, const LevelRemoteValues& remote,
                                            engine::RandomSource& random) {
    BoardGemPlan plan;
    if (in.isGameOver || in.isTutorialGame || !in.isAutoBoard) return plan;
    if (in.freeCells.empty() || in.conditions.empty()) return plan;

    const GemCondition& condition =
        in.conditions[static_cast<size_t>(random.RangeInt(0, static_cast<int>(in.conditions.size())))];
    plan.gemType = condition.gemType;

    // Gems waiting on tray pieces have not been consumed yet but are already promised, so they
    // come off what the board may add.
    int onTray = 0;
    for (const auto& piece : in.trayPieces)
        if (piece.gemType == condition.gemType) onTray += piece.gemCount;
    Log::Info("========== total gems on shapes = " + std::to_string(onTray));
    const int missing = condition.value - onTray;

    plan.count = GemCountFromRemote(in.playMode, remote, random);
    Log::Info("debug spawn gem ========== Gem còn thiếu trên mission = " + std::to_string(missing));
    Log::Info("debug spawn gem ========== Gem spawn remote = " + std::to_string(plan.count));

    int total = plan.count;
    // Example: a condition of 10 with 4 on the tray leaves 6 missing; a batch of 8 is cut to 6,
    // and a board target of 5 cuts it to 5. Conditions with canExceed take the batch as rolled.
    if (!condition.canExceed) {
        total = std::min(missing, plan.count);
        // A colour the board no longer counts has no target to cap against.
        const GemCondition* target = FirstTargetOf(in.gemTargets, condition.gemType);
        if (target && target->value < total) {
            total = target->value;
            Log::Info("========= Fix bug du gem");
        }
    }
    // More gems on the tray than the condition holds make `missing` negative, which ends here. The
    // plan then still carries its colour and count, so callers have to test `gems`.
    if (total <= 0) return plan;
    total = std::min(total, static_cast<int>(in.freeCells.size()));

    std::vector<int> free = in.freeCells;
    for (int i = 0; i < total; ++i) {
        GemPlacement g;
        g.cell = TakeRandomCell(free, random);
        g.gemType = condition.gemType;
        g.layer = ChooseGuardLayer(in.playMode, remote, in.is2Layer, in.is3Layer, random);
        plan.gems.push_back(g);
    }
    Log::Info("debug spawn gem ========== new gem spawned count =  " + std::to_string(plan.count));
    Log::Info("debug spawn gem ========== new gem spawned total = " + std::to_string(plan.gems.size()));
    return plan;
}

std::optional<GemPlacement> GemSpawnPlanner::PlanFitGem(const FitGemInput& in) {
    if (in.isGameOver || in.isTutorialGame || !in.isAutoBoardSpawn || IsClassicMode(in.playMode))
        return std::nullopt;
    const GemCondition* wanted = nullptr;
    for (const auto& t : in.gemTargets) {
        if (t.value <= 0) continue;
        const auto onBoard = std::count_if(in.board.begin(), in.board.end(), [&](const DataOnBoard& c) {
            return c.IsGemCell() && c.gemType == t.gemType;
        });
        // Takes the first target, in list order, that the gems on the board cannot meet: a target
        // of 3 with 3 such gems showing is passed over, with 2 it is chosen.
        if (onBoard < t.value) {
            wanted = &t;
            break;
        }
    }
    if (!wanted || !IsLayoutGemColour(wanted->gemType)) {
        Log::Info("===   spawn gem fit mission  khong tim duoc gem bi thieu");
        return std::nullopt;
    }
    const auto free = FreeCells(in.board);
    if (free.empty()) return std::nullopt;
    Log::Info("============ spawn gem fit mission");
    // No random draw is involved: the same snapshot gives the same cell, and the gem comes without
    // guard layers.
    return GemPlacement{free.front(), wanted->gemType, 0};
}

std::vector<WoodPlacement> GemSpawnPlanner::PlanWood(const WoodInput& in, const LevelRemoteValues& remote,
                                                     engine::RandomSource& random) {
    std::vector<WoodPlacement> blocks;
    if (in.isGameOver || in.isTutorialGame || in.numOfBlockSpawn <= 0) return blocks;
    if (in.freeCells.empty()) return blocks;
    // The roll is made first and then capped: with a maximum of 3 and 2 blocks left to drop, a
    // roll of 3 becomes 2.
    int count = std::min(in.numOfBlockSpawn, random.RangeInt(1, PastMax(remote.spawnWoodMax)));
    count = std::min(count, static_cast<int>(in.freeCells.size()));
    std::vector<int> free = in.freeCells;
    for (int i = 0; i < count; ++i) {
        WoodPlacement w;
        w.cell = TakeRandomCell(free, random);
        // A sprite count of 0 or less is treated as 1, which keeps the range non-empty and gives
        // index 0.
        w.spriteIndex = random.RangeInt(0, std::max(1, in.spriteCount));
        blocks.push_back(w);
    }
    return blocks;
}
