// The level layout editor's rules, without its screen: a 10 x 10 grid painted with brushes, the
// level's goals and switches, the random fills, and the layout record it saves and loads.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/model/LayoutRecords.h"

namespace tools {

// Brush indices: 0 empty, 1 block, 2..5 a gem of colour index - 2.
constexpr int kBrushEmpty = 0;
constexpr int kBrushBlock = 1;
constexpr int kFirstGemBrush = 2;
constexpr int kBrushCount = kFirstGemBrush + kLayoutGemColours;
constexpr int kNoBrush = -2;  // a cell that was never painted
constexpr int kEditorBudget = 100;

struct EditorCell {
    DataOnBoard data;
    int currentIndex = kNoBrush;
    // The layer count the cell shows ("0", "2" or "3").
    std::string LayerText() const { return std::to_string(data.gemGuard); }
};

// A goal or a count entry with the editor's own gem type: 1 for blocks, colour + 2 for gems.
struct EditorEntry {
    int gemType = 0;
    int value = 0;
    bool canExceed = false;
};

// One colour switch of the toggle-driven random fill or of the exceed choice.
struct ToggleGem {
    int GemType = 0;  // index of the random-fill entry it feeds
    bool IsUse = false;
};

// Picks n items of `items` at random, each equally likely (reservoir sampling): the first n fill
// the result, then item number j (from 1) replaces result[r] for r drawn in [0, j) when r < n.
template <typename T>
std::vector<T> PickRandom(const std::vector<T>& items, int n);
std::vector<int> PickRandomIndices(int count, int n);

// The random fill's budget of cells: a count may take only what is left plus its own old value.
// Answers the value the entry keeps (the old one when refused); `remain` is updated.
int ApplyBudget(int& remain, int oldValue, int newValue);

class LayoutEditor {
public:
    LayoutEditor();

    // --- painting ---
    const std::vector<EditorCell>& Cells() const { return cells_; }
    int SelectedBrush() const { return selected_; }
    // Selects brush b (0..5); brush 0 switches both layer flags off.
    void SelectBrush(int brush);
    bool Use2Layer() const { return use2Layer_; }
    bool Use3Layer() const { return use3Layer_; }
    // The two layer flags exclude each other.
    void SetUse2Layer(bool on);
    void SetUse3Layer(bool on);
    // A click on cell i paints the selected brush; gem brushes are refused while the score
    // switch is on. Answers whether it painted.
    bool Click(int cell);
    // Paints with the layer flags, each applied with probability 1/2 when `randomLayering`.
    void Paint(int cell, int brush, bool randomLayering = false);
    // Paints with the layer count given (loading).
    void PaintLayers(int cell, int brush, int gemGuard);
    void ClearAllBoard();
    int AmountGemByTypeOnBoard(int brush) const;

    // --- goals and switches ---
    const std::vector<EditorEntry>& GemGoals() const { return goals_; }
    // A typed goal for colour k: raised to the cells painted with that colour.
    int SetGemGoal(int colour, int value);
    int ScoreSetup() const { return score_; }
    void SetScore(int score) { score_ = score; }
    bool isGem = false, isScore = false, isCollectGem = false, isAutoBoardSpawn = false,
         isAutoSpawnField = false;
    void SetIsGem() { isGem = !isGem; }
    void SetIsScore() { isScore = !isScore; }
    void SetIsCollectGem();
    void SetIsBoardAuto();
    void SetIsSpawnField();
    // Whether the gem goal inputs can be typed in.
    bool GemGoalsEditable() const { return isGem && !isCollectGem; }

    // --- random fills ---
    // Entry 0 = blocks (gemType 1), entry c + 1 = colour c (gemType c + 2).
    const std::vector<EditorEntry>& RandomCounts() const { return random_; }
    int RemainBudget() const { return remain_; }
    bool randomInUse = true;
    // Sets the count of the entry whose gemType is `gemType` under the budget; answers what it keeps.
    int SetRandomCount(int gemType, int value);
    void ResetRandomCounts();
    std::vector<ToggleGem> toggleGems;  // colours of the toggle fill (GemType = random entry index)
    int SetToggleBlocks(int value);     // capped at 100 - gems
    int SetToggleGems(int value);       // capped at 100 - blocks
    int ToggleBlocks() const { return numBlockUse_; }
    int ToggleGemCount() const { return numGemUse_; }
    // Extra gems per colour added to the goals by the random fill; entry layout as RandomCounts.
    const std::vector<EditorEntry>& ExtraGems() const { return extra_; }
    void SetExtra(int entry, int value);
    // Splits `total` at random over the used colours (those of `toggleGems`).
    void SplitExtraGems(int total);
    int NumOfUseGem() const { return numOfUseGem_; }
    std::vector<ToggleGem> exceedGems;  // colours that may exceed their count, by colour

    void RandomToBoard();
    void RandomToBoardByToggle();

    // --- fixed tray pieces ---
    std::vector<HardSpawnShape> lstHardSpawn;
    void AddToHardSpawn(const HardSpawnShape& s) { lstHardSpawn.push_back(s); }
    void DeleteHardSpawn() {
        if (!lstHardSpawn.empty()) lstHardSpawn.pop_back();
    }

    // --- layout record ---
    const BoardDataModel& SaveBoard();
    const std::optional<BoardDataModel>& BoardData() const { return boardData_; }
    // Shows `layout` for editing; the caller's record is not changed.
    void LoadBoard(const BoardDataModel& layout);

private:
    void PaintCell(int cell, int brush, int gemGuard);
    int LayersFromFlags(bool randomLayering) const;

    std::vector<EditorCell> cells_;
    int selected_ = kBrushEmpty;
    bool use2Layer_ = false, use3Layer_ = false;
    std::vector<EditorEntry> goals_;
    int score_ = 0;
    std::vector<EditorEntry> random_;
    int remain_ = kEditorBudget;
    int numBlockUse_ = 0, numGemUse_ = 0;
    std::vector<EditorEntry> extra_;
    int numOfUseGem_ = 0;
    std::optional<BoardDataModel> boardData_;
};

template <typename T>
std::vector<T> PickRandom(const std::vector<T>& items, int n) {
    std::vector<T> out;
    for (int i : PickRandomIndices(static_cast<int>(items.size()), n))
        out.push_back(items[static_cast<size_t>(i)]);
    return out;
}

}  // namespace tools
