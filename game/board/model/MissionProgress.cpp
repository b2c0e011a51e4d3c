/*
 * Keeps the remaining gem counts and the score of a running level and decides from them whether it
 * is won. SetUp fills the counters, CountClearedSlot and ClearLines pass collected gems to the
 * shared CountClearedGem rule, and IsWon reads what is left. The free functions and the score bar
 * turn such numbers into what the panels draw.
 */
#include "game/board/model/MissionProgress.h"

#include <algorithm>
#include <cstdint>

#include "game/board/model/BoardModel.h"
#include "game/board/model/BoardRules.h"
#include "game/foundation/model/GameState.h"

std::vector<MissionType> LayoutMissionTypes(const BoardDataModel& l) {
    std::vector<MissionType> kinds;
    // A gem goal is introduced as either COLLECT_GEM or SPAWN_GEM, never both; this flag picks
    // which. The tests below follow the enum's values, which keeps the result in MissionType
    // order.
    const bool spawning = l.isAutoBoardSpawn || l.isAutoSpawnField;
    if (l.isGem && !spawning) kinds.push_back(MissionType::COLLECT_GEM);
    if (l.isScore) kinds.push_back(MissionType::POINT);
    if (l.isGem && spawning) kinds.push_back(MissionType::SPAWN_GEM);
    if (l.is2Layer || l.is3Layer) kinds.push_back(MissionType::HIDDEN_GEM);
    if (l.isCollectGem) kinds.push_back(MissionType::GEM_COLLECTING);
    if (l.numOfBlockSpawn > 0) kinds.push_back(MissionType::WOOD_SPAWNS);
    return kinds;
}

MissionBadgeView BadgeViewFor(int remaining) {
    if (remaining <= 0) return {"0", true};
    return {std::to_string(remaining), false};
}

std::optional<int> BadgeIndexFor(int gemType) {
    if (!IsLayoutGemColour(gemType)) return std::nullopt;
    return gemType;
}

MissionPanelPlacement PhoneGemPanelPlacement(bool hasScoreGoal) {
    return hasScoreGoal ? MissionPanelPlacement{-200.f, -50.f} : MissionPanelPlacement{-300.f, -135.f};
}

float PhoneLevelLabelYWithScore(bool hasGemGoal) {
    return hasGemGoal ? -50.f : -135.f;
}

void MissionScoreBar::Init(int target) {
    target_ = target;
    progress_ = 0;
}

float MissionScoreBar::FillFor(int score) const {
    // A target of 0 (a broken layout) would divide by zero; such a goal is met at once.
    if (target_ <= 0) return 1.f;
    // The casts come before the division, since dividing the ints would give 0 until the target is
    // reached.
    return std::clamp(static_cast<float>(score) / static_cast<float>(target_), 0.f, 1.f);
}

float MissionScoreBar::Advance(int score, float barWidth) {
    const int p = std::min(score, target_);
    // The step covers only the distance since the last call, so progress_ must be updated after
    // it. With a width of 450, a target of 300 and progress going from 100 to 160, the marker
    // moves 1.5 * 60 = 90.
    const float step =
        target_ > 0 ? barWidth / static_cast<float>(target_) * static_cast<float>(p - progress_) : 0.f;
    progress_ = p;
    GameState::currentScore = p;
    return step;
}

void MissionProgress::SetUp(const BoardDataModel& layout, bool isGemGoal, bool isScoreGoal, int scoreTarget) {
    isCollectGem_ = layout.isCollectGem;
    isGemGoal_ = isGemGoal;
    isScoreGoal_ = isScoreGoal;
    scoreTarget_ = scoreTarget;
    score_ = 0;
    targets_.clear();
    int64_t total = 0;  // wide, so that no layout can overflow it
    for (const auto& c : layout.lstGemCondition) {
        // A condition of zero asks for nothing, so it gets no target entry.
        if (c.value == 0) continue;
        targets_.push_back({c.gemType, c.value, false});
        total += c.value;
    }
    collectRemaining_ =
        isCollectGem_ ? static_cast<int>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX)) : 0;
}

bool MissionProgress::CountClearedSlot(const DataOnBoard& slot, PlayMode mode) {
    // A gem with more than one layer is turned away before the counting rule runs, so it leaves
    // the totals untouched.
    if (!slot.IsGemCell() || slot.gemGuard > 1) return false;
    return CountClearedGem(GemTypeFromInt(slot.gemType), mode, isCollectGem_, isGemGoal_, collectRemaining_,
                           targets_) != MissionRefresh::None;
}

int MissionProgress::ClearLines(std::vector<DataOnBoard>& board, const std::vector<int>& rows,
                                const std::vector<int>& columns, PlayMode mode) {
    const int n = GameConst::boardSize;
    // A board of any other size is left as it is and counts nothing; the row * n + col indexing
    // below relies on this check.
    if (static_cast<int>(board.size()) != n * n) return 0;
    // The board's own clear walk and rule, on a model of these cells.
    BoardModel model(n);
    if (model.Size() != n) return 0;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            const DataOnBoard& s = board[static_cast<size_t>(row * n + col)];
            if (s.IsGemCell())
                model.SetGem(row, col, GemTypeFromInt(s.gemType), s.gemGuard);
            else if (s.isFill)
                model.SetBlock(row, col);
        }
    const ClearResult clear = model.ClearLines(rows, columns);
    int counted = 0;
    for (const SlotClear& visit : clear.visits) {
        // The outcome test comes first, so the counting rule, which works on the live counters,
        // runs only for gems that were really collected.
        if (visit.outcome == ClearOutcome::Collected &&
            CountClearedGem(visit.gemType, mode, isCollectGem_, isGemGoal_, collectRemaining_, targets_) !=
                MissionRefresh::None)
            ++counted;
        // The model has finished the whole clear by now, so this reads the cell's final state. A
        // crossing is written twice with the same content.
        const CellContent cell = model.At(visit.cell.row, visit.cell.col);
        board[static_cast<size_t>(visit.cell.row * n + visit.cell.col)] =
            cell.isFill ? DataOnBoard{true, cell.isGem ? ToInt(cell.gemType) : kLayoutNoGem, cell.gemLayer}
                        : DataOnBoard{};
    }
    return counted;
}

bool MissionProgress::IsWon(PlayMode mode, bool isTutorialGame) const {
    if (isTutorialGame || IsClassicMode(mode)) return false;
    const bool scoreMet = !isScoreGoal_ || score_ >= scoreTarget_;
    // The collected total takes precedence: when it is the goal, the per-colour targets are not
    // looked at.
    if (isCollectGem_) return collectRemaining_ <= 0 && scoreMet;
    if (isGemGoal_) {
        const bool gemsMet =
            std::all_of(targets_.begin(), targets_.end(), [](const GemCondition& t) { return t.value <= 0; });
        return gemsMet && scoreMet;
    }
    return isScoreGoal_ && score_ >= scoreTarget_;
}
