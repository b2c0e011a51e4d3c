// Plans the gems and wood blocks that drop straight onto free board cells after a placement.
// The planner only decides (cells, colours, guard layers, sprites) from a snapshot and the
// injected random source; the board applies the plan and pops the blocks in.
#pragma once
#include <optional>
#include <vector>

#include "engine/base/Random.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/LayoutRecords.h"
#include "game/levels/model/LevelRemoteValues.h"

// Gems waiting on one tray piece.
struct TrayGemPiece {
    int gemType = kLayoutNoGem;
    int gemCount = 0;
};

struct GemPlacement {
    int cell = -1;  // row * boardSize + column
    int gemType = kLayoutNoGem;
    int layer = 0;  // 0 bare, 2 or 3 guard layers
    bool operator==(const GemPlacement&) const = default;
};

struct BoardGemInput {
    bool isGameOver = false;
    bool isTutorialGame = false;
    bool isAutoBoard = false;  // DataCondition.IsAutoBoard
    PlayMode playMode = PlayMode::LevelMode;
    bool is2Layer = false;
    bool is3Layer = false;
    std::vector<int> freeCells;            // empty cells, row by row
    std::vector<GemCondition> conditions;  // what the level still hands out
    std::vector<GemCondition> gemTargets;  // the board's remaining targets
    std::vector<TrayGemPiece> trayPieces;
};

struct BoardGemPlan {
    int gemType = kLayoutNoGem;
    int count = 0;  // the batch size the remote numbers asked for
    std::vector<GemPlacement> gems;
};

struct FitGemInput {
    bool isGameOver = false;
    bool isTutorialGame = false;
    bool isAutoBoardSpawn = false;  // the layout's switch
    PlayMode playMode = PlayMode::LevelMode;
    std::vector<DataOnBoard> board;  // the board now, row by row
    std::vector<GemCondition> gemTargets;
};

struct WoodPlacement {
    int cell = -1;
    int spriteIndex = 0;
    bool operator==(const WoodPlacement&) const = default;
};

struct WoodInput {
    bool isGameOver = false;
    bool isTutorialGame = false;
    int numOfBlockSpawn = 0;  // wood the layout may still drop
    std::vector<int> freeCells;
    int spriteCount = 1;  // block sprites to choose from
};

namespace GemSpawnPlanner {

// Empty cells of a board snapshot, row by row.
std::vector<int> FreeCells(const std::vector<DataOnBoard>& board);

// How many gems one board batch holds: 2..SpawnGemMax when a 0..99 roll is at most the mode's
// chance, else 1.
int GemCountFromRemote(PlayMode mode, const LevelRemoteValues& remote, engine::RandomSource& random);

// Guard layers of one board gem (0, 2 or 3).
int ChooseGuardLayer(PlayMode mode, const LevelRemoteValues& remote, bool is2Layer, bool is3Layer,
                     engine::RandomSource& random);

// A batch of gems of one colour on distinct free cells. Never more gems than free cells; the
// gems that do not fit stay with the condition for a later batch. Apply it by filling the
// cells and calling DataCondition.UseGem(gems.size(), gemType) when gems is not empty.
BoardGemPlan PlanBoardGems(const BoardGemInput& in, const LevelRemoteValues& remote,
                           engine::RandomSource& random);

// One gem the goal still needs, on the first free cell, when the level has run dry.
std::optional<GemPlacement> PlanFitGem(const FitGemInput& in);

// Wood blocks on distinct free cells; subtract blocks.size() from numOfBlockSpawn.
std::vector<WoodPlacement> PlanWood(const WoodInput& in, const LevelRemoteValues& remote,
                                    engine::RandomSource& random);

}  // namespace GemSpawnPlanner
