// The board's level steps: laying out a layout or the saved classic board, the level's goals, and
// the gems and wood that drop onto free slots after a lucky roll.
#include "engine/base/Log.h"
#include "game/board/BoardController.h"
#include "game/board/IBoardLevelLoader.h"
#include "game/board/IDataCondition.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"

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
    IBoardLevelLoader* loader = IBoardLevelLoader::Current();
    if (!loader) {
        if (!GameConst::isTutorialGame)
            engine::Log::Error("LoadBoardData: no level set-up; the board stays empty");
        co_return;
    }
    // Named handles, not temporaries, inside the co_await (see engine/core/Routine.h).
    engine::Ref<BoardController> self(this);
    engine::Routine load = loader->LoadBoardData(self);
    co_await load;
}

void BoardController::LayOutBoard(const std::vector<DataOnBoard>& cells) {
    if (IBoardLevelLoader* loader = IBoardLevelLoader::Current()) loader->LayOutCells(*this, cells);
}

void BoardController::SpawnGemOnBoard() {
    IBoardLevelLoader* loader = IBoardLevelLoader::Current();
    if (!loader || loader->SpawnGemOnBoard(*this) <= 0) return;
    movesSinceGem_ = 0;
    SaveAfterDrop(*this);
}

void BoardController::SpawnGemFitMission() {
    IBoardLevelLoader* loader = IBoardLevelLoader::Current();
    if (loader && loader->SpawnGemFitMission(*this)) SaveAfterDrop(*this);
}

void BoardController::SpawnWood() {
    IBoardLevelLoader* loader = IBoardLevelLoader::Current();
    if (loader && loader->SpawnWoodOnBoard(*this) > 0) SaveAfterDrop(*this);
}
