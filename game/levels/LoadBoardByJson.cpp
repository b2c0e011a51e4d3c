/*
 * Lays cell-status boards onto the grid's slots, where 0 is an empty cell, 1 a block and 2 a gem
 * picture. There are two ways in: the guided board is given its layout text and target cells by
 * the caller, while the other load works out its own path from the game state and reads the text
 * itself. Both parse into the same boardData_, overwriting the previous result, and then walk the
 * slots row by row. Both need the board reference set beforehand, by injection or by hand.
 */
#include "game/levels/LoadBoardByJson.h"

#include "engine/base/AssetFolder.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/board/BoardController.h"
#include "game/board/MissionController.h"
#include "game/board/Slot.h"
#include "game/board/SlotUI.h"
#include "game/foundation/DBController.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/DailyLevelState.h"
#include "game/levels/model/LayoutLoader.h"

void LoadBoardByJson::Inject(engine::DiContainer& container) {
    // A reference that is already set is kept; the container only fills the empty ones.
    if (!boardController) boardController = container.TryResolve<BoardController>();
    if (!missionController) missionController = container.TryResolve<MissionController>();
}

std::optional<std::string> LoadBoardByJson::ReadLayout(const std::string& path) {
    return LayoutLoader::ReadResource((engine::AssetFolder::Path() / "Data").string(), path);
}

// The component's own list comes first, then at most the first nine of the board's sprites, else
// an empty name. The remainder keeps the index in range: with 12 board sprites, r = 10 gives 10 %
// 9 = 1. r must not be negative, since the cast would turn it into a huge index.
const std::string& LoadBoardByJson::BlockSprite(int r) const {
    static const std::string none;
    if (!lstSprtShape.empty()) return lstSprtShape[static_cast<size_t>(r) % lstSprtShape.size()];
    if (boardController && !boardController->lstSprHasShadow.empty()) {
        const auto& own = boardController->lstSprHasShadow;
        return own[static_cast<size_t>(r) % std::min<size_t>(own.size(), 9)];
    }
    return none;
}

void LoadBoardByJson::LoadBoardTutorial(const std::optional<std::string>& layout,
                                        const std::vector<Cell>& targets, const std::string& path) {
    BoardController* board = boardController.Get();
    if (!board) {
        engine::Log::Error("LoadBoardByJson: no board; the guided board is not laid out");
        return;
    }
    // Refilled by the target loop below; without the clear, highlights from an earlier call would
    // stay in the list.
    board->lstTutoHighlight.clear();
    boardData_ = LayoutLoader::ParseCellStatus(layout, path);
    const std::string jade = sprtJade.empty() ? board->GetSpriteGemByType(GemType::BLUE) : sprtJade;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            Slot* slot = board->SlotAt(row, col);
            // Cells are stored row by row: with a width of 8, row 2, column 3 is index 19. A list
            // that is too short leaves the remaining slots untouched.
            const size_t at = static_cast<size_t>(row * width + col);
            if (!slot || at >= boardData_.boardStatus.size()) continue;
            SlotUI* ui = slot->GetSlotUI();
            const int status = boardData_.boardStatus[at];
            if (ui && ui->ImgFill) ui->ImgFill->SetEnabled(status != 0);
            if (ui && status == 1) ui->SetShapeImgAnim(BlockSprite(engine::Random::Range(0, 100)));
            if (ui && status == 2) ui->SetShapeImgAnim(jade);
            // Status 2 is only a picture here: the slot does not count as a gem, unlike in
            // LoadBoard.
            slot->SetIsGem(false);
            // Every slot is taken so that a piece fits only on the targets; in the guided game
            // this leaves the slot's picture as laid out above.
            slot->SetIsFill(true);
        }
    }
    // Must run after the loop above, which fills every slot it reaches and would close the targets
    // again.
    for (const Cell& target : targets) {
        Slot* slot = board->SlotAt(target.first, target.second);
        if (!slot) {
            engine::Log::Error("LoadBoardByJson: target (" + std::to_string(target.first) + ", " +
                               std::to_string(target.second) + ") is off the board; left out");
            continue;
        }
        SlotUI* ui = slot->GetSlotUI();
        if (ui && ui->ImgFill) ui->ImgFill->SetEnabled(false);
        slot->SetIsFill(false);
        if (ui) board->lstTutoHighlight.emplace_back(ui);
    }
}

void LoadBoardByJson::LoadBoard() {
    BoardController* board = boardController.Get();
    if (!board) return;
    LayoutPathInput in;
    in.playMode = GameState::playMode;
    in.currentLevel = GameState::currentLevel;
    in.dailyLevel = DailyLevelState::levelId;
    if (auto db = DBController::Instance()) in.curMode = db->CUR_MODE;
    const std::string path = LayoutPath::ForCellStatus(in);
    engine::Log::Info("Path: " + path);
    const std::optional<std::string> text =
        LayoutLoader::ReadResource((engine::AssetFolder::Path() / "Resources").string(), path);
    // Leaves before boardData_ is replaced, so both the slots and the last parsed data survive a
    // failed read.
    if (!text) {
        engine::Log::Error("LoadBoardByJson: no cell-status board at " + path + "; the board stays as it is");
        return;
    }
    boardData_ = LayoutLoader::ParseCellStatus(text, path);
    const std::string jade = sprtJade.empty() ? board->GetSpriteGemByType(GemType::BLUE) : sprtJade;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            Slot* slot = board->SlotAt(row, col);
            const size_t at = static_cast<size_t>(row * width + col);
            if (!slot || at >= boardData_.boardStatus.size()) continue;
            const int status = boardData_.boardStatus[at];
            // Empty cells are skipped, not cleared: a slot that was already filled stays filled.
            if (status == 0) continue;
            SlotUI* ui = slot->GetSlotUI();
            if (ui && ui->ImgFill) {
                ui->ImgFill->SetSprite(status == 1 ? BlockSprite(engine::Random::Range(0, 100)) : jade);
                ui->ImgFill->SetEnabled(true);
            }
            slot->SetIsFill(true);
            if (status == 2) {
                slot->SetIsGem(true);
                // Adds to the board's current count: three gem cells on a count of 2 give 5.
                board->SetGemCount(board->GemCount() + 1);
            }
        }
    }
}
