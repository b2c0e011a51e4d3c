// Lays prepared cell-status boards onto the grid: the guided first game's boards, whose every
// slot is taken but the outlined targets (so a piece can go only there), and the current level's
// cell-status board. Status 1 is a block, 2 a gem; 0 shows nothing.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"
#include "game/foundation/model/LayoutRecords.h"

class BoardController;
class MissionController;

class LoadBoardByJson : public engine::Behaviour {
public:
    // A target cell as (row, column).
    using Cell = std::pair<int, int>;

    void Inject(engine::DiContainer& container) override;

    // `layout` is the board text (nullopt when its file is missing: an empty board, logged);
    // `path` only names it in the log. Targets outside the grid are logged and left out.
    void LoadBoardTutorial(const std::optional<std::string>& layout, const std::vector<Cell>& targets,
                           const std::string& path = "guided board");
    // The current level's cell-status board (the level-mode path, or the daily one).
    void LoadBoard();

    // The text of a prepared board under the shipped data ("Tutorial/Board 1"); the level
    // layouts of assets/Resources are the level set's alone.
    static std::optional<std::string> ReadLayout(const std::string& path);

    const BoardDataJson& BoardData() const { return boardData_; }

    // Set in the scene; empty lists fall back to the board's own block and gem pictures.
    std::vector<std::string> lstSprtShape;
    std::string sprtJade;
    int width = 10;
    int height = 10;

    // Injected.
    engine::Ref<BoardController> boardController;
    engine::Ref<MissionController> missionController;

private:
    const std::string& BlockSprite(int r) const;
    BoardDataJson boardData_;
};
