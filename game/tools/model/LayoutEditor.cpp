/*
 * Holds the level being edited: the brush painted on each cell, a goal per gem colour, and the
 * counts and switches behind the random fills. Clicks, clears, fills and loads all paint through
 * PaintCell, which raises the goal of a newly painted colour, so RandomToBoard and LoadBoard set
 * the goals after painting. The count lists keep blocks at position 0 and colour c at c + 1, while
 * goals_ keeps colour c at c. SaveBoard turns this state into a record held in boardData_.
 */
#include "game/tools/model/LayoutEditor.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace tools {
namespace {

bool IsGemBrush(int brush) {
    return brush >= kFirstGemBrush && brush < kBrushCount;
}

// Entry 0 for blocks, then one per colour.
std::vector<EditorEntry> CountEntries() {
    std::vector<EditorEntry> out{{kBrushBlock, 0, false}};
    for (int c = 0; c < kLayoutGemColours; ++c) out.push_back({c + kFirstGemBrush, 0, false});
    return out;
}

}  // namespace

// Chooses n different indices below `count` in one pass. With count 5 and n 2 it starts as {0, 1};
// at j = 2 a draw of 0 gives {2, 1} and a draw of 2 changes nothing. When n is at least `count`,
// every index is returned.
std::vector<int> PickRandomIndices(int count, int n) {
    std::vector<int> out;
    if (n <= 0) return out;
    for (int j = 0; j < count; ++j) {
        if (j < n) {
            out.push_back(j);
            continue;
        }
        // Item number j + 1 of the whole sequence keeps its place with chance n / (j + 1).
        const int r = engine::Random::Range(0, j + 1);
        if (r < n) out[static_cast<size_t>(r)] = j;
    }
    return out;
}

int ApplyBudget(int& remain, int oldValue, int newValue) {
    // A count takes at most what is left plus what it already holds, so the budget never goes
    // below zero; with nothing left a higher value is refused and a lower one frees cells.
    const int kept = std::clamp(newValue, 0, remain + oldValue);
    // With remain 10 and an old value of 5, asking for 20 keeps 15 and leaves 0; asking for 2
    // instead keeps 2 and leaves 13.
    remain += oldValue - kept;
    return kept;
}

LayoutEditor::LayoutEditor()
    : cells_(static_cast<size_t>(LayoutCellCount())), random_(CountEntries()), extra_(CountEntries()) {
    // The toggles' GemType is c + 1, the colour's position in random_ and extra_, while a goal's
    // gemType is a brush number.
    for (int c = 0; c < kLayoutGemColours; ++c) {
        goals_.push_back({c + kFirstGemBrush, 0, false});
        toggleGems.push_back({c + 1, false});
        exceedGems.push_back({c + 1, false});
    }
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) Paint(i, kBrushEmpty);
    SetIsGem();
}

void LayoutEditor::SelectBrush(int brush) {
    if (brush < 0 || brush >= kBrushCount) return;
    selected_ = brush;
    // The layer toggles do not come back by themselves when a gem brush is selected next.
    if (brush == kBrushEmpty) use2Layer_ = use3Layer_ = false;
}

void LayoutEditor::SetUse2Layer(bool on) {
    use2Layer_ = on;
    // At most one layer toggle is on; switching one off does not switch the other on.
    if (on) use3Layer_ = false;
}

void LayoutEditor::SetUse3Layer(bool on) {
    use3Layer_ = on;
    if (on) use2Layer_ = false;
}

bool LayoutEditor::Click(int cell) {
    if (cell < 0 || cell >= static_cast<int>(cells_.size())) return false;
    // While the score switch is on, gem brushes are refused, but blocks and the empty brush still
    // paint.
    if (isScore && IsGemBrush(selected_)) return false;
    Paint(cell, selected_);
    return true;
}

int LayoutEditor::LayersFromFlags(bool randomLayering) const {
    // In a random fill about half of the gems stay without layers even when a toggle is on. The
    // draw comes before the toggles are read, so each gem painted this way uses one draw
    // regardless of them.
    if (randomLayering && engine::Random::Range(0, 2) != 0) return 0;
    if (use2Layer_) return 2;
    if (use3Layer_) return 3;
    return 0;
}

void LayoutEditor::Paint(int cell, int brush, bool randomLayering) {
    PaintCell(cell, brush, IsGemBrush(brush) ? LayersFromFlags(randomLayering) : 0);
}

// Takes the layers from the caller instead of the toggles, as a load needs; anything but 2 or 3 on
// a gem, and any value on another brush, becomes 0.
void LayoutEditor::PaintLayers(int cell, int brush, int gemGuard) {
    PaintCell(cell, brush, IsGemBrush(brush) && (gemGuard == 2 || gemGuard == 3) ? gemGuard : 0);
}

void LayoutEditor::PaintCell(int cell, int brush, int gemGuard) {
    if (cell < 0 || cell >= static_cast<int>(cells_.size()) || brush < 0 || brush >= kBrushCount) return;
    EditorCell& c = cells_[static_cast<size_t>(cell)];
    // Starts from a fresh record so that nothing of the cell's former gem remains.
    DataOnBoard d;
    d.isFill = brush != kBrushEmpty;
    if (IsGemBrush(brush)) {
        d.gemType = brush - kFirstGemBrush;
        d.gemGuard = gemGuard;
        // A new gem of this colour adds one to its goal; the same colour again adds nothing.
        if (brush != c.currentIndex && d.gemType < static_cast<int>(goals_.size()))
            ++goals_[static_cast<size_t>(d.gemType)].value;
    }
    // Written even when the brush is the same, so clicking a gem again with another layer toggle
    // changes its guard without raising the goal.
    c.data = d;
    c.currentIndex = brush;
}

void LayoutEditor::ClearAllBoard() {
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) Paint(i, kBrushEmpty);
    // Goals, extra gems and the toggle fill's two numbers are kept; RandomToBoardByToggle relies
    // on the latter.
    ResetRandomCounts();
}

// Takes a brush number, so a caller with a colour must add kFirstGemBrush first.
int LayoutEditor::AmountGemByTypeOnBoard(int brush) const {
    const int n = static_cast<int>(std::count_if(
        cells_.begin(), cells_.end(), [brush](const EditorCell& c) { return c.currentIndex == brush; }));
    engine::Log::Info("num " + std::to_string(n));
    return n;
}

int LayoutEditor::SetGemGoal(int colour, int value) {
    if (colour < 0 || colour >= static_cast<int>(goals_.size())) return 0;
    engine::Log::Info("new value: ---" + std::to_string(value));
    const int painted = AmountGemByTypeOnBoard(colour + kFirstGemBrush);
    // A goal cannot drop below the gems already on the board: with 5 painted, typing 3 gives 5.
    // This also rules out negative goals.
    if (value < painted) {
        value = painted;
        engine::Log::Info("value: ---" + std::to_string(value));
    }
    goals_[static_cast<size_t>(colour)].value = value;
    return value;
}

void LayoutEditor::SetIsCollectGem() {
    isCollectGem = !isCollectGem;
    // Derived from the flipped switch, so after this call exactly one of the two is on.
    isGem = !isCollectGem;
}

void LayoutEditor::SetIsBoardAuto() {
    isGem = true;
    isAutoBoardSpawn = !isAutoBoardSpawn;
}

void LayoutEditor::SetIsSpawnField() {
    isGem = true;
    isAutoSpawnField = !isAutoSpawnField;
}

int LayoutEditor::SetRandomCount(int gemType, int value) {
    auto it = std::find_if(random_.begin(), random_.end(),
                           [gemType](const EditorEntry& e) { return e.gemType == gemType; });
    if (it == random_.end()) return 0;
    // Answers the old count, so the input goes back to it.
    if (!randomInUse) return it->value;
    it->value = ApplyBudget(remain_, it->value, value);
    return it->value;
}

void LayoutEditor::ResetRandomCounts() {
    for (EditorEntry& e : random_) e.value = 0;
    remain_ = kEditorBudget;
}

int LayoutEditor::SetToggleBlocks(int value) {
    // Blocks and gems share the budget: of 100, with 60 gems, blocks stop at 40. As each setter
    // respects the other's number, the upper bound never becomes negative.
    numBlockUse_ = std::clamp(value, 0, kEditorBudget - numGemUse_);
    return numBlockUse_;
}

int LayoutEditor::SetToggleGems(int value) {
    numGemUse_ = std::clamp(value, 0, kEditorBudget - numBlockUse_);
    return numGemUse_;
}

void LayoutEditor::SetExtra(int entry, int value) {
    if (entry >= 0 && entry < static_cast<int>(extra_.size()))
        extra_[static_cast<size_t>(entry)].value = std::max(0, value);
}

void LayoutEditor::SplitExtraGems(int total) {
    for (size_t i = 1; i < extra_.size(); ++i) extra_[i].value = 0;
    std::vector<int> used;
    // Keeps only positions of gem colours; entry 0, the blocks, takes no share and is not reset
    // above.
    for (const ToggleGem& t : toggleGems)
        if (t.IsUse && t.GemType > 0 && t.GemType < static_cast<int>(extra_.size()))
            used.push_back(t.GemType);
    int remaining = std::max(0, total);
    // All but the last chosen colour draw from what is left, and the last takes the rest, so the
    // shares add up to the total. Splitting 10 over three colours with draws 4 and 5 gives 4, 5
    // and 1; a share may be 0.
    for (size_t i = 0; i + 1 < used.size(); ++i) {
        const int amount = engine::Random::Range(0, remaining + 1);
        extra_[static_cast<size_t>(used[i])].value = amount;
        remaining -= amount;
    }
    if (!used.empty()) extra_[static_cast<size_t>(used.back())].value = remaining;
    numOfUseGem_ = remaining;
}

void LayoutEditor::RandomToBoard() {
    // Not ClearAllBoard, which would zero the very counts that are about to be placed.
    for (int i = 0; i < static_cast<int>(cells_.size()); ++i) Paint(i, kBrushEmpty);
    for (const EditorEntry& e : random_) {
        // Collected again for each kind, so a later kind cannot paint over an earlier one.
        std::vector<int> free;
        for (int i = 0; i < static_cast<int>(cells_.size()); ++i)
            if (!cells_[static_cast<size_t>(i)].data.isFill) free.push_back(i);
        for (int cell : PickRandom(free, e.value)) Paint(cell, e.gemType, true);
    }
    for (size_t c = 0; c < goals_.size(); ++c) {
        // Replaces what painting added to the goals. A count of 12 with 3 extra gives a goal of
        // 15, although only the 12 are put on the board.
        goals_[c].value = random_[c + 1].value + extra_[c + 1].value;
        if (c >= 1 && c - 1 < exceedGems.size()) goals_[c].canExceed = exceedGems[c - 1].IsUse;
    }
}

void LayoutEditor::RandomToBoardByToggle() {
    ClearAllBoard();
    // Must follow the clear, which zeroes the counts. It is written without ApplyBudget because
    // the toggle setters already keep blocks plus gems within the budget.
    random_[0].value = numBlockUse_;
    std::vector<int> used;
    for (const ToggleGem& t : toggleGems)
        if (t.IsUse && t.GemType > 0 && t.GemType < static_cast<int>(random_.size()))
            used.push_back(t.GemType);
    // For 10 gems and three colours, a draw of 4 leaves 6, a draw of 3 leaves 3, and the last
    // colour takes 3. For 2 gems the shares are 1, 1 and 0. With no colour chosen, only blocks are
    // placed.
    int r = numGemUse_;
    for (size_t i = 0; i + 1 < used.size(); ++i) {
        // A share in [1, r - 1): with r <= 2 that range is empty, so the colour takes what it can
        // (at most one) and the total handed out still equals the gem count.
        const int c = r > 2 ? engine::Random::Range(1, r - 1) : std::min(r, 1);
        random_[static_cast<size_t>(used[i])].value = c;
        r -= c;
    }
    if (!used.empty()) random_[static_cast<size_t>(used.back())].value = r;
    RandomToBoard();
}

const BoardDataModel& LayoutEditor::SaveBoard() {
    BoardDataModel m;
    for (const EditorCell& c : cells_) m.boardData.push_back(c.data);
    m.numOfBlockSpawn = numOfUseGem_;
    m.isCollectGem = isCollectGem;
    m.isGem = isGem;
    m.isScore = isScore;
    m.isAutoBoardSpawn = isAutoBoardSpawn;
    m.isAutoSpawnField = isAutoSpawnField;
    m.lstHardSpawn = lstHardSpawn;
    // Goals carry brush numbers here but colours in the layout, hence the subtraction.
    for (const EditorEntry& e : goals_)
        m.lstGemCondition.push_back({e.gemType - kFirstGemBrush, e.value, false});
    m.is2Layer = use2Layer_;
    m.is3Layer = use3Layer_;
    m.scoreCondition = score_;
    boardData_ = std::move(m);
    // The reference points at the editor's own record, which the next save replaces and a load
    // alters.
    return *boardData_;
}

void LayoutEditor::LoadBoard(const BoardDataModel& layout) {
    // The editor's own record keeps what it had from its last save (an empty record before the
    // first), with the loaded layout's layer flags.
    if (!boardData_) boardData_ = BoardDataModel::Empty();
    boardData_->is2Layer = layout.is2Layer;
    boardData_->is3Layer = layout.is3Layer;
    if (layout.boardData.size() != cells_.size())
        engine::Log::Warning("LayoutEditor: the layout holds " + std::to_string(layout.boardData.size()) +
                             " cells; the missing ones are shown empty");
    // Painting comes before the goals are set, because every gem painted raises one. Cells beyond
    // the editor's own are ignored.
    for (size_t i = 0; i < cells_.size(); ++i) {
        const DataOnBoard d = i < layout.boardData.size() ? layout.boardData[i] : DataOnBoard{};
        if (!d.isFill)
            PaintLayers(static_cast<int>(i), kBrushEmpty, 0);
        else if (!IsLayoutGemColour(d.gemType))
            PaintLayers(static_cast<int>(i), kBrushBlock, 0);
        else
            PaintLayers(static_cast<int>(i), d.gemType + kFirstGemBrush, d.gemGuard);
    }
    isCollectGem = layout.isCollectGem;
    // Derived from isCollectGem; the layout's own isGem is not read.
    isGem = !isCollectGem;
    isScore = layout.isScore;
    isAutoBoardSpawn = layout.isAutoBoardSpawn;
    isAutoSpawnField = layout.isAutoSpawnField;
    lstHardSpawn = layout.lstHardSpawn;
    // The goals stay one per colour, in colour order, so painting raises the right one: each
    // takes the value of the layout's condition for its colour (a layout lists only the colours
    // it asks for, in any order).
    for (size_t c = 0; c < goals_.size(); ++c) goals_[c] = {static_cast<int>(c) + kFirstGemBrush, 0, false};
    std::vector<bool> seen(goals_.size(), false);
    for (const GemCondition& g : layout.lstGemCondition) {
        if (!IsLayoutGemColour(g.gemType) || static_cast<size_t>(g.gemType) >= goals_.size()) {
            engine::Log::Warning("LayoutEditor: a goal for gem colour " + std::to_string(g.gemType) +
                                 " is not one of the editor's colours; it is left out");
            continue;
        }
        const size_t c = static_cast<size_t>(g.gemType);
        if (seen[c]) {
            engine::Log::Warning("LayoutEditor: a second goal for gem colour " + std::to_string(g.gemType) +
                                 "; the first one is kept");
            continue;
        }
        seen[c] = true;
        goals_[c].value = g.value;
        goals_[c].canExceed = g.canExceed;
    }
    // Random counts, extra gems and colour toggles are left as they were by a load.
    score_ = layout.scoreCondition;
    use2Layer_ = boardData_->is2Layer;
    // If a layout has both flags set, two layers win, which keeps the toggles exclusive.
    use3Layer_ = boardData_->is3Layer && !use2Layer_;
    numOfUseGem_ = boardData_->numOfBlockSpawn;
}

}  // namespace tools
