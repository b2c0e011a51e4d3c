// A simple greedy player for checking level layouts: trays of three pieces drawn at random
// from a fixed set, the level's real gem plan, board spawns and goal counting. Each move goes
// where it clears the most lines, then the most gems, then packs tightest. Used by the level
// generator to keep every shipped level winnable.
#pragma once
#include "engine/base/Random.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/LayoutRecords.h"

struct LevelBotResult {
    bool won = false;
    int moves = 0;
    int score = 0;
};

namespace LevelBot {

// Plays one game of `layout` in `mode` (a level mode, not classic) with all draws from `random`.
// Leaves the shared GameState as a new game would; the log is silenced while it plays.
LevelBotResult PlayGreedy(const BoardDataModel& layout, PlayMode mode, engine::RandomSource& random,
                          int maxMoves = 300);

}  // namespace LevelBot
