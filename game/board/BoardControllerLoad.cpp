// The board's level steps: laying out a layout or the saved classic board, the level's goals, and
// the gems and wood that drop onto free slots after a lucky roll.
#include "game/board/BoardController.h"
#include "game/levels/BoardLevelLoader.h"

engine::Routine BoardController::LoadBoardData() {
    // A named handle: g++ 12 mishandles temporaries inside co_await expressions.
    engine::Ref<BoardController> self(this);
    co_await BoardLevelLoader::LoadBoardData(self);
}

void BoardController::LayOutBoard(const std::vector<DataOnBoard>& cells) {
    BoardLevelLoader::LayOutCells(*this, cells);
}

void BoardController::SpawnGemOnBoard() {
    if (BoardLevelLoader::SpawnGemOnBoard(*this) > 0) movesSinceGem_ = 0;
}

void BoardController::SpawnGemFitMission() {
    BoardLevelLoader::SpawnGemFitMission(*this);
}

void BoardController::SpawnWood() {
    BoardLevelLoader::SpawnWoodOnBoard(*this);
}
