// Puts a level on the board: lays a cell list (a layout or the saved classic board) onto the grid's
// slots, and drops gems and wood straight onto free slots during play, each popping in. The
// decisions come from the level models (GemSpawnPlanner); this only applies them to the slots.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/board/IBoardLevelLoader.h"
#include "game/foundation/model/LayoutRecords.h"

class BoardController;
class DataCondition;
class Slot;

namespace BoardLevelLoader {

// Seconds a new block grows from nothing, and how long it waits when the move cleared lines (so
// it does not appear inside the clear animation).
constexpr float kPopInDuration = 0.5f;
constexpr float kPopInDelayAfterClear = 1.f;

// Lays `cells` (row by row) onto the slots: filled cells show their block or gem, a gem its guard
// layers. A list that is not one cell per slot lays an empty board (logged).
void LayOutCells(BoardController& board, const std::vector<DataOnBoard>& cells);

// The board of the game being started: the saved classic board in the classic modes, else the
// level's layout. Nothing in the guided first game, which lays out its own board.
engine::Routine LoadBoardData(engine::Ref<BoardController> board);
// The level's goals right after its layout: the board's targets (fresh copies of the layout's
// conditions), the collect-gem count, the goal panels and where collected gems fly.
void SetUpMissions(BoardController& board, const DataCondition& conditions);

// A batch of gems of one colour on free slots (none past the free slots). Answers how many were
// placed; they are consumed from the level's hand-out.
int SpawnGemOnBoard(BoardController& board);
// One gem the goal still needs, on the first free slot, when the level has run dry.
bool SpawnGemFitMission(BoardController& board);
// Wood blocks on free slots, within what the layout may still drop. Answers how many.
int SpawnWoodOnBoard(BoardController& board);

// The slot's block (and guard overlay) grows from scale 0 to 1, after `delay` seconds.
void PopIn(Slot& slot, float delay);

// The functions above as the board's loader, registered by the level's conditions.
IBoardLevelLoader& Shared();

}  // namespace BoardLevelLoader
