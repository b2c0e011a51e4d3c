// How the board is laid out and filled by the level: the starting board (a layout or the saved
// classic board) and the gems and wood dropped onto free slots during play. The level set-up
// implements it and registers it while its conditions live; without one the board stays as it is.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/model/LayoutRecords.h"

class BoardController;

class IBoardLevelLoader {
public:
    virtual ~IBoardLevelLoader() = default;

    // The registered loader of the running game, or nullptr.
    static IBoardLevelLoader* Current() { return current_; }
    static void SetCurrent(IBoardLevelLoader* loader) { current_ = loader; }
    // Clears the registration only when it is still `loader`.
    static void ClearCurrent(const IBoardLevelLoader* loader) {
        if (current_ == loader) current_ = nullptr;
    }

    virtual engine::Routine LoadBoardData(engine::Ref<BoardController> board) = 0;
    virtual void LayOutCells(BoardController& board, const std::vector<DataOnBoard>& cells) = 0;
    // How many gems or wood blocks were placed; whether the goal's gem was.
    virtual int SpawnGemOnBoard(BoardController& board) = 0;
    virtual bool SpawnGemFitMission(BoardController& board) = 0;
    virtual int SpawnWoodOnBoard(BoardController& board) = 0;

private:
    static inline IBoardLevelLoader* current_ = nullptr;
};
