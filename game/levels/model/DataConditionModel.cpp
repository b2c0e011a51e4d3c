/*
 * Keeps the running gem budget of one game. SetFinalCondition turns the layout or the classic
 * defaults into a list of colour conditions, SetUpGem deducts the gems already on the board and
 * rolls the first piece size, and later rolls and UseGem calls work that list down. Two positions
 * into the list are shared state: indexOfGem_ is where consumption happens, while currentIndex_
 * remembers the last rolled condition. Once the list runs dry, EnterOutOfGem turns the spawn
 * switches off. SetBoardData has to come before SetFinalCondition, and that before SetUpGem.
 */
#include "game/levels/model/DataConditionModel.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "game/foundation/model/GameState.h"

GemSpawnBands GemSpawnBands::Adjusted(int percent) {
    GemSpawnBands b;
    auto& band = b.bands;
    int p = percent;
    if (p == 50) return b;
    // Raising band 1 slides the other three up by the same amount, so no gap opens: 70 gives 0-70,
    // 71-90, 91-110 and 111-120, and four gems can no longer be rolled.
    if (p > 50) {
        p = std::min(p, 100);
        band[0].max = p;
        // Rolls stop at 100, so the upper bands may move out of reach: that is the tuning.
        for (int i = 1; i < 4; ++i) {
            band[i].min += p - 50;
            band[i].max += p - 50;
        }
        return b;
    }
    // With a negative percentage band 1 lies wholly below zero, where no roll lands: -10 gives -60
    // to -10, and band 2 starts at -9.
    if (p < 0) band[0].min -= 50 - p;
    band[0].max = p;
    int a = 50 - p;
    // For 48 and 49 a third of the freed range would round down to 0, so both are handled as 47,
    // which gives the middle bands one extra point each.
    if (a <= 2) {
        band[0].max = 47;
        a = 3;
    }
    // Bands 2 and 3 each grow by a third of the freed range and band 4 takes the rest up to 100.
    // For 30: s is 6, and the bands become 0-30, 31-56, 57-82 and 83-100.
    const int s = a / 3;
    for (int i = 1; i <= 2; ++i) {
        const int width = band[i].max - band[i].min;
        band[i].min = band[i - 1].max + 1;
        band[i].max = band[i].min + width + s;
    }
    band[3].min = band[2].max + 1;
    return b;
}

int GemSpawnBands::MaxGemsFor(int roll, int previous) const {
    int gems = previous;
    for (int i = 0; i < 4; ++i)
        if (bands[i].Contains(roll)) gems = i + 1;
    return gems;
}

DataConditionModel::DataConditionModel(engine::RandomSource* random) : random_(random) {}

int DataConditionModel::Roll(int lo, int hiExclusive) {
    return random_ ? random_->RangeInt(lo, hiExclusive) : engine::Random::Range(lo, hiExclusive);
}

// Nothing in this class clears outOfGem_ again, so from here on GetGemTypeSpawn returns at once.
void DataConditionModel::EnterOutOfGem() {
    isAutoBoard_ = false;
    isAutoSpawnField_ = false;
    outOfGem_ = true;
}

void DataConditionModel::ClassicSetUp(const LevelRemoteValues& remote) {
    willSpawnGem_ = remote.willSpawnGem;
    isAutoBoard_ = remote.isAutoBoard;
    isGem_ = true;
    isAutoSpawnField_ = remote.isAutoSpawnField;
    // These entries are appended, so the list has to be empty beforehand. canExceed keeps them
    // from being removed however much is consumed, so a classic game does not run out of colours.
    for (int colour = 0; colour < kLayoutGemColours; ++colour)
        boardData_.lstGemCondition.push_back({colour, kEndlessGemValue, true});
    // Points at the first colour so that GemOnFieldSpawn has a condition to read before the first
    // GetGemTypeSpawn.
    currentIndex_ = 0;
    currentDetached_.reset();
}

void DataConditionModel::SetFinalCondition(PlayMode mode, const LevelRemoteValues& remote,
                                           const SaveBoardModel& storedSaveBoard, bool isTutorialGame) {
    if (mode == PlayMode::ClassicContinue) {
        isLoadFromClient_ = true;
        ClassicSetUp(remote);
        if (!isTutorialGame) saveBoard_ = storedSaveBoard;
        return;
    }
    if (mode == PlayMode::ClassicNew) {
        isLoadFromClient_ = false;
        ClassicSetUp(remote);
        ResetSaveBoard();
        return;
    }
    isLoadFromClient_ = false;
    isGem_ = boardData_.isGem;
    isScore_ = boardData_.isScore;
    auto& list = boardData_.lstGemCondition;
    if (boardData_.isGem || boardData_.isCollectGem) {
        willSpawnGem_ = remote.willSpawnGem;
        isAutoBoard_ = boardData_.isAutoBoardSpawn;
        isAutoSpawnField_ = boardData_.isAutoSpawnField;
        if (!list.empty()) {
            // Summed wide: a layout may hold any int, and the sum must not overflow.
            int64_t total = 0;
            bool anyNonZero = false;
            for (const auto& c : list) {
                if (c.value > 0) total += c.value;
                if (c.value != 0) anyNonZero = true;
            }
            // The target is fixed before SetUpGem deducts the gems already on the board, so it
            // covers those too. Negative values add nothing to it.
            GameState::totalGemTarget = static_cast<int>(std::min<int64_t>(total, INT32_MAX));
            if (!anyNonZero) {
                isGem_ = false;
                EnterOutOfGem();
            }
        } else {
            isGem_ = false;
            EnterOutOfGem();
        }
        // Has to follow the sum and the all-zero test above. Unlike RemoveUsedUpConditions, it
        // also drops zero entries that have canExceed set.
        std::erase_if(list, [](const GemCondition& c) { return c.value == 0; });
    }
    if (!isGem_ && !boardData_.isCollectGem) {
        EnterOutOfGem();
        list.clear();
    }
    if (isScore_) scoreCondition_ = boardData_.scoreCondition;
}

void DataConditionModel::SetUpGem(PlayMode mode, const LevelRemoteValues& remote) {
    // Gems the layout already shows are part of what the level hands out. Only filled cells
    // show a gem; a colour on an empty cell is not on the board.
    for (const auto& cell : boardData_.boardData) {
        if (!cell.IsGemCell()) continue;
        // The colour is looked up again for each cell because UseGem may erase an entry and shift
        // the rest. A condition of 10 with three such gems on the board goes on with 7.
        indexOfGem_ = FirstConditionOf(cell.gemType);
        UseGem(1);
    }
    RemoveUsedUpConditions();
    // Gems are left but the layout opened neither way to spawn them, so both are switched on;
    // otherwise the rest could not be handed out.
    if (!boardData_.lstGemCondition.empty() && !isAutoBoard_ && !isAutoSpawnField_) {
        isAutoBoard_ = true;
        isAutoSpawnField_ = true;
    }
    bands_ = GemSpawnBands::Adjusted(remote.GemPercentFor(mode));
    RandomMaxGemWillSpawn();
}

void DataConditionModel::RandomMaxGemWillSpawn() {
    maxGems_ = bands_.MaxGemsFor(Roll(0, 101), maxGems_);
}

void DataConditionModel::GetGemTypeSpawn(PlayMode mode) {
    if (outOfGem_) return;
    auto& list = boardData_.lstGemCondition;
    if (list.empty()) {
        if (mode == PlayMode::LevelMode || mode == PlayMode::DailyMode) EnterOutOfGem();
        return;
    }
    RemoveUsedUpConditions();
    // Nothing left to draw from: the draw below would divide by zero.
    if (list.empty()) {
        EnterOutOfGem();
        return;
    }
    // A roll of 1 to 100 modulo the list size is nearly even: with three entries, position 1 comes
    // up 34 times in 100 and the other two 33 times.
    indexOfGem_ = Roll(1, 101) % static_cast<int>(list.size());
    const GemCondition& chosen = list[indexOfGem_];
    // Lowers the limit to what the colour has left. It stays lowered until RandomMaxGemWillSpawn
    // rolls again, so that roll belongs before this call.
    if (chosen.value < maxGems_) maxGems_ = chosen.value;
    currentIndex_ = indexOfGem_;
    currentDetached_.reset();
}

int DataConditionModel::GemOnFieldSpawn() {
    const auto current = CurrentGemCondition();
    gemOnSpawnField_ = current ? std::min(current->value, maxGems_) : 0;
    return gemOnSpawnField_;
}

std::optional<GemCondition> DataConditionModel::CurrentUseGem() const {
    const auto& list = boardData_.lstGemCondition;
    if (indexOfGem_ < 0 || indexOfGem_ >= static_cast<int>(list.size())) return std::nullopt;
    return list[indexOfGem_];
}

std::optional<GemCondition> DataConditionModel::CurrentGemCondition() const {
    if (currentDetached_) return currentDetached_;
    const auto& list = boardData_.lstGemCondition;
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(list.size())) return std::nullopt;
    return list[currentIndex_];
}

int DataConditionModel::FirstConditionOf(int gemType) const {
    const auto& list = boardData_.lstGemCondition;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].gemType == gemType) return static_cast<int>(i);
    return -1;
}

// Moves only the consumption index; the condition chosen by the last roll stays as it is. An
// unknown colour gives -1, which Consume logs and ignores unless the list is empty.
void DataConditionModel::UseGem(int count, int gemType) {
    indexOfGem_ = FirstConditionOf(gemType);
    Consume(count);
}

void DataConditionModel::UseGem(int count) {
    Consume(count);
}

void DataConditionModel::Consume(int count) {
    auto& list = boardData_.lstGemCondition;
    if (list.empty()) return;
    if (indexOfGem_ < 0 || indexOfGem_ >= static_cast<int>(list.size())) {
        engine::Log::Error("====== Error _indexOfGem Out of Range !!");
        return;
    }
    GemCondition& c = list[indexOfGem_];
    c.value -= count;
    if (c.value > 0 || c.canExceed) return;
    RemoveConditionAt(static_cast<size_t>(indexOfGem_));
    // The index now names the entry that moved up into the gap, or the new last one; an empty list
    // leaves it at -1.
    indexOfGem_ = std::min(indexOfGem_, static_cast<int>(list.size()) - 1);
    if (list.empty()) EnterOutOfGem();
}

// Keeps currentIndex_ on the same condition while the list shrinks: if it is 2 and entry 0 goes,
// it becomes 1. If the chosen entry itself goes, a copy with its final value is kept for
// CurrentGemCondition.
void DataConditionModel::RemoveConditionAt(size_t index) {
    auto& list = boardData_.lstGemCondition;
    if (currentIndex_ == static_cast<int>(index)) {
        currentDetached_ = list[index];
        currentIndex_ = -1;
    } else if (currentIndex_ > static_cast<int>(index)) {
        --currentIndex_;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

void DataConditionModel::RemoveUsedUpConditions() {
    auto& list = boardData_.lstGemCondition;
    // Runs from the back so that an erase does not shift entries still to be visited.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].value == 0 && !list[i].canExceed) RemoveConditionAt(i);
}

bool DataConditionModel::CheckBlackShape(const LevelRemoteValues& remote) {
    ++blackShapeCount_;
    // With a limit of 3 the first two calls return false, and the third returns true and restarts
    // the count. A limit of 1 or less makes each call return true.
    if (blackShapeCount_ < remote.blackShapeCount) return false;
    blackShapeCount_ = 0;
    willSpawnGem_ = remote.willSpawnGem;
    return true;
}

void DataConditionModel::ResetSaveBoard() {
    saveBoard_ = SaveBoardModel::Empty();
}

bool DataConditionModel::SaveDataToPref(PlayMode mode, const SaveBoardCapture& capture) {
    if (!IsClassicMode(mode)) return false;
    auto& cells = saveBoard_.boardData;
    if (static_cast<int>(cells.size()) != LayoutCellCount()) cells = EmptyLayoutCells();
    const size_t n = std::min(cells.size(), capture.cells.size());
    // Copies just these two fields, which is why guard values survive. Cells beyond a short
    // capture keep their previous content.
    for (size_t i = 0; i < n; ++i) {
        cells[i].gemType = capture.cells[i].gemType;
        cells[i].isFill = capture.cells[i].isFill;
    }
    saveBoard_.currentScore = capture.currentScore;
    saveBoard_.lstShapeSpawned = capture.tray;
    if (capture.gemPiece) saveBoard_.gemOnShape = *capture.gemPiece;
    // One gem record per tray slot, so that each piece comes back with its own gems. Always as
    // many as the tray has slots: an empty list would read as a save of the older form.
    saveBoard_.lstGemOnShape = capture.slotGems;
    // Takes the largest of the three counts: a tray of 3 with one gem record still saves at least
    // 3, the added ones default-made.
    const size_t slots = std::max({capture.tray.size(), capture.slotGems.size(),
                                   static_cast<size_t>(std::max(1, GameConst::trayShapeCount))});
    saveBoard_.lstGemOnShape.resize(slots);
    return true;
}
