/*
 * Keeps the slot objects in boardGrid_ and the occupancy in model_ in step, with cell (row, col)
 * at index row * gridSize_ + col. Injection supplies the slot factory, CreateGrid fills the grid,
 * and later slot changes reach the model through SyncCell. Fit, free-slot and full-line tests read
 * the model and go back to the slots only to show or return something. lstFullFillRow and
 * lstFullFillCol are shared: the completion tests add to them, while the preview borrows them and
 * leaves them empty.
 */
#include "game/board/BoardController.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/board/EffectCombo.h"
#include "game/board/EffectScore.h"
#include "game/board/IDataCondition.h"
#include "game/board/IPopUpOpener.h"
#include "game/board/MissionController.h"
#include "game/board/PlayScreen.h"
#include "game/board/RotateController.h"
#include "game/board/ShapeSpawnByData.h"
#include "game/board/ShapeUI.h"
#include "game/board/Slot.h"
#include "game/board/SlotUI.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/model/GameConst.h"

using engine::Ref;

BoardController::BoardController() : gridSize_(GameConst::boardSize), model_(GameConst::boardSize) {
    gridSize_ = model_.Size();  // the model clamps an unusable size; the grid follows it
    boardGrid_.resize(static_cast<size_t>(gridSize_ * gridSize_));
    // Reserved room, not a limit: a larger preview just makes the vector grow.
    previewCells_.reserve(32);
    lstFullFillRow.reserve(static_cast<size_t>(gridSize_));
    lstFullFillCol.reserve(static_cast<size_t>(gridSize_));
}

BoardController::~BoardController() = default;

// slotFactory stays null until this runs, and CreateGrid makes no slots without it, so injection
// has to come first.
void BoardController::Inject(engine::DiContainer& container) {
    slotFactory = container.TryResolve<engine::Factory<Slot>>();
    spawnerController = container.TryResolve<SpawnerController>();
    missionController = container.TryResolve<MissionController>();
    popUpController = container.TryResolveRef<IPopUpOpener>();
    effectCombo = container.TryResolve<EffectCombo>();
    rotateController = container.TryResolve<RotateController>();
    effectScore = container.TryResolve<EffectScore>();
    playScreen = container.TryResolve<PlayScreen>();
}

void BoardController::CreateGrid(int width, int height) {
    // A mismatch is only logged. The loops run on gridSize_, the size boardGrid_ and model_
    // already have, so asking for 10 x 10 on a board of 8 still makes 8 x 8.
    if (width != height || width != gridSize_) {
        engine::Log::Error("CreateGrid(" + std::to_string(width) + ", " + std::to_string(height) +
                           ") does not match the board of " + std::to_string(gridSize_) + "; using " +
                           std::to_string(gridSize_) + " x " + std::to_string(gridSize_));
    }
    if (!slotFactory) {
        engine::Log::Error("BoardController: no slot factory bound; the grid stays empty");
        return;
    }
    engine::Transform* parent = gridParent.Get();
    for (int row = 0; row < gridSize_; ++row) {
        for (int col = 0; col < gridSize_; ++col) {
            Slot* slot = slotFactory->Create(parent);
            if (!slot) continue;
            slot->transform().SetParent(parent, false);
            slot->transform().SetLocalScale({1.f, 1.f, 1.f});
            if (slot->boardController.IsEmpty()) slot->boardController = this;
            slot->SetRow(row);
            slot->SetCol(col);
            // The slot must have its row and column and be stored here before its state is set
            // below: SyncCell ignores a slot it does not find at its own position.
            boardGrid_[static_cast<size_t>(row * gridSize_ + col)].slot = slot;
            slot->SetGemType(GemType::NONE);
            slot->SetIsFill(false);
            slot->SetIsGem(false);
        }
    }
}

std::string BoardController::GetSpriteGemByType(GemType type) const {
    // An index past the end gives an empty name, so a list left short in the scene is never read
    // out of bounds.
    auto pick = [](const std::vector<std::string>& list, size_t index) {
        return index < list.size() ? list[index] : std::string();
    };
    switch (type) {
        case GemType::ORANGE:
            return pick(lstSprtDiamond, 1);
        case GemType::YELLOW:
            return pick(lstSprtDiamond, 2);
        case GemType::GREEN:
            return pick(lstSprtDiamond, 3);
        case GemType::NONE:
            return pick(lstSprHasShadow, 0);
        default:
            return pick(lstSprtDiamond, 0);
    }
}

const BoardController::GridData& BoardController::GridAt(int row, int col) const {
    // Both bounds are needed because the index is flat: on a board of 8, row 0, col 8 would give 0
    // * 8 + 8 = 8, which is row 1, col 0. The member emptyGrid_ is returned so that the reference
    // outlives the call.
    if (row < 0 || col < 0 || row >= gridSize_ || col >= gridSize_) return emptyGrid_;
    return boardGrid_[static_cast<size_t>(row * gridSize_ + col)];
}

Slot* BoardController::SlotAt(int row, int col) const {
    return GridAt(row, col).slot.Get();
}

void BoardController::SetBoardGrid(std::vector<GridData> grid) {
    if (grid.size() != boardGrid_.size()) {
        engine::Log::Error("BoardController: a grid of " + std::to_string(grid.size()) + " cells is not " +
                           std::to_string(boardGrid_.size()) + "; kept the old one");
        return;
    }
    boardGrid_ = std::move(grid);
    // The new grid is already in place because SyncCell looks slots up in it. Clearing first
    // matters for cells without a slot: the loop skips them, and they would keep their old content
    // in the model.
    model_.ClearAll();
    for (auto& g : boardGrid_)
        if (Slot* s = g.slot.Get()) SyncCell(*s);
}

void BoardController::SyncCell(const Slot& slot) {
    const int row = slot.Row(), col = slot.Col();
    if (GridAt(row, col).slot.Get() != &slot) return;  // not (yet) a cell of this grid
    const CellContent cell = slot.Content();
    // isFill decides first, so a slot that is not filled is stored as empty even if its isGem flag
    // is set.
    if (!cell.isFill)
        model_.SetEmpty(row, col);
    else if (cell.isGem)
        model_.SetGem(row, col, cell.gemType, cell.gemLayer);
    else
        model_.SetBlock(row, col);
}

bool BoardController::IsCanPlace(const ShapeData* shapeData) const {
    if (!shapeData || shapeData->mask.Empty()) return false;
    return model_.IsCanPlace(*shapeData);
}

bool BoardController::IsCanPlaceOnDrag(const Slot* slot, const ShapeData* shapeData) const {
    if (!slot || !shapeData || shapeData->lstMatch.empty() || shapeData->mask.Empty()) return false;
    return model_.Fits(*shapeData, slot->Row(), slot->Col());
}

void BoardController::HighLight(Slot* slot, ShapeSpawnByData* piece) {
    if (!slot || !piece) return;
    const ShapeData* shape = piece->GetShapeData();
    ShapeUI* shapeUI = piece->GetShapeUI();
    // Done before the shape test, so a piece without cells still loses its earlier highlight.
    if (shapeUI) shapeUI->TurnOffHighlight();
    previewCells_.clear();
    if (!shape || shape->cells.empty()) return;

    // The lines are worked out on the occupancy bits (a copy inside the model), so the live slots
    // are never marked and unmarked.
    const int row0 = slot->Row(), col0 = slot->Col();
    const LineSet lines = model_.Bits().LinesCompletedBy(shape->mask, row0, col0);
    // The shape's first cell lands on `slot` and the others keep their offset from it; x counts
    // rows and y columns. With the anchor at (1, 0) and the slot at row 4, col 2, cell (1, 1)
    // lands on row 4, col 3.
    const BlockCell anchor = shape->cells.front();
    for (const BlockCell& b : shape->cells) {
        const int row = row0 + b.x - anchor.x;
        const int col = col0 + b.y - anchor.y;
        if (Slot* target = SlotAt(row, col)) {
            if (SlotUI* ui = target->GetSlotUI()) ui->HighLight(true);
        }
        // Added even when no slot was found, so that index i here stays the index of the shape's
        // cell, as SetHighlightByIndex below needs.
        previewCells_.push_back({row, col});
        // The same order the completion tests would find them in: the column, then the row.
        if (lines.HasCol(col) &&
            std::find(lstFullFillCol.begin(), lstFullFillCol.end(), col) == lstFullFillCol.end())
            lstFullFillCol.push_back(col);
        if (lines.HasRow(row) &&
            std::find(lstFullFillRow.begin(), lstFullFillRow.end(), row) == lstFullFillRow.end())
            lstFullFillRow.push_back(row);
    }
    HighLightClearableBlock();
    if (shapeUI) {
        for (size_t i = 0; i < previewCells_.size(); ++i) {
            if (lines.HasRow(previewCells_[i].row) || lines.HasCol(previewCells_[i].col))
                shapeUI->SetHighlightByIndex(static_cast<int>(i));
        }
    }
    // Lines listed here are only a forecast. Left in place, they would still be listed after the
    // piece moved on, and the next preview would show them too.
    lstFullFillRow.clear();
    lstFullFillCol.clear();
    previewCells_.clear();
}

// Works from whatever the two lists hold, so they must be filled before the call. A slot where a
// listed row and column cross is told twice.
void BoardController::HighLightClearableBlock() {
    for (int row : lstFullFillRow)
        for (int col = 0; col < gridSize_; ++col)
            if (Slot* s = SlotAt(row, col))
                if (SlotUI* ui = s->GetSlotUI()) ui->ShowClearPreview();
    for (int col : lstFullFillCol)
        for (int row = 0; row < gridSize_; ++row)
            if (Slot* s = SlotAt(row, col))
                if (SlotUI* ui = s->GetSlotUI()) ui->ShowClearPreview();
}

// The result is in row order, and a free cell that has no slot is left out.
std::vector<Slot*> BoardController::GetNonFillSlots() const {
    std::vector<Slot*> out;
    for (int row = 0; row < gridSize_; ++row)
        for (int col = 0; col < gridSize_; ++col)
            if (!model_.IsFill(row, col))
                if (Slot* s = SlotAt(row, col)) out.push_back(s);
    return out;
}

bool BoardController::CheckFullFillRow(int row) {
    if (row < 0 || row >= gridSize_) return false;
    // One bit per column: for a board of 8, (1 << 8) - 1 = 255, and a single gap makes the row
    // differ. The 16-bit type holds at most 16 columns.
    const uint16_t full = static_cast<uint16_t>((1u << gridSize_) - 1u);
    if (model_.Bits().RowBits(row) != full) return false;
    // Only the listing depends on this search: a full row that is already listed still returns
    // true.
    if (std::find(lstFullFillRow.begin(), lstFullFillRow.end(), row) == lstFullFillRow.end())
        lstFullFillRow.push_back(row);
    return true;
}

bool BoardController::CheckFullFillCol(int col) {
    if (col < 0 || col >= gridSize_) return false;
    // The bits are grouped by row, so a column is checked cell by cell and the first gap ends the
    // test.
    for (int row = 0; row < gridSize_; ++row)
        if (!model_.IsFill(row, col)) return false;
    if (std::find(lstFullFillCol.begin(), lstFullFillCol.end(), col) == lstFullFillCol.end())
        lstFullFillCol.push_back(col);
    return true;
}

// Looked up on each call instead of stored, so a change of the current object is seen at once.
IDataCondition* BoardController::DtCont() const {
    return IDataCondition::Current();
}
