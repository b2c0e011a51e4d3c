// The board's level steps: laying out a layout or the saved classic board, the level's goals, and
// the gems and wood that drop onto free slots after a lucky roll.
#include "game/board/BoardController.h"
#include "game/board/IDataCondition.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/BoardLevelLoader.h"

namespace {

// The classic board is saved before a move and after its clear step; blocks dropped later in
// the move would be lost by a game killed before the next move, so a drop saves it again.
void SaveAfterDrop(const BoardController& board) {
    const PlayMode mode = GameState::playMode;
    if (GameConst::isTutorialGame || (mode != PlayMode::ClassicContinue && mode != PlayMode::ClassicNew))
        return;
    if (IDataCondition* conditions = board.DtCont()) conditions->SaveDataToPref();
}

}  // namespace

engine::Routine BoardController::LoadBoardData() {
    // A named handle: g++ 12 mishandles temporaries inside co_await expressions.
    engine::Ref<BoardController> self(this);
    co_await BoardLevelLoader::LoadBoardData(self);
}

void BoardController::LayOutBoard(const std::vector<DataOnBoard>& cells) {
    BoardLevelLoader::LayOutCells(*this, cells);
}

void BoardController::SpawnGemOnBoard() {
    if (BoardLevelLoader::SpawnGemOnBoard(*this) <= 0) return;
    movesSinceGem_ = 0;
    SaveAfterDrop(*this);
}

void BoardController::SpawnGemFitMission() {
    if (BoardLevelLoader::SpawnGemFitMission(*this)) SaveAfterDrop(*this);
}

void BoardController::SpawnWood() {
    if (BoardLevelLoader::SpawnWoodOnBoard(*this) > 0) SaveAfterDrop(*this);
}
