// The goals of a level game and their counting: per-colour gem targets, a collected total and a
// score, any of which combine. The board counts collected gems here during its clear step and
// asks whether the level is won; the goal panels read the shown values from here.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/LayoutRecords.h"

// The kinds of level goal that the mode tutorial introduces, each once.
enum class MissionType {
    NONE = -1,
    COLLECT_GEM = 0,
    POINT = 1,
    SPAWN_GEM = 2,
    CLASSIC = 3,
    COMPLETE_QUEST = 4,
    HIDDEN_GEM = 5,
    GEM_COLLECTING = 6,
    WOOD_SPAWNS = 7,
};

// Every goal kind a layout brings, in MissionType order.
std::vector<MissionType> LayoutMissionTypes(const BoardDataModel& layout);

// What one goal badge shows for a remaining count: never below "0", with the done mark at 0.
struct MissionBadgeView {
    std::string text;
    bool done = false;
    bool operator==(const MissionBadgeView&) const = default;
};
MissionBadgeView BadgeViewFor(int remaining);

// The badge list is indexed by colour; anything else has no badge.
std::optional<int> BadgeIndexFor(int gemType);

// Where the phone layout puts the gem panel (or the collect-total panel) and the level label.
struct MissionPanelPlacement {
    float panelY = 0.f;
    float levelLabelY = 0.f;
};
MissionPanelPlacement PhoneGemPanelPlacement(bool hasScoreGoal);
// The level label's Y on phones once the score bar is shown.
float PhoneLevelLabelYWithScore(bool hasGemGoal);

// The score bar: fill, and the marker that stops at the bar's end once the target is passed.
class MissionScoreBar {
public:
    static constexpr float kMarkerStartX = -225.f;

    void Init(int target);
    // Fill amount for `score` (0..1; a bar without a positive target shows full).
    float FillFor(int score) const;
    // Moves the drawn progress to min(score, target); answers the marker's X step for a bar
    // of `barWidth`. The progress becomes GameState::currentScore.
    float Advance(int score, float barWidth);
    int Target() const { return target_; }
    int Progress() const { return progress_; }

private:
    int target_ = 0;
    int progress_ = 0;
};

class MissionProgress {
public:
    // Right after the board is laid out: after DataCondition's SetFinalCondition and before its
    // SetUpGem, which starts consuming the layout's conditions. `isGemGoal`, `isScoreGoal` and
    // `scoreTarget` are that set-up's flags; the targets are fresh copies, so counting never
    // touches the conditions that the gem plan consumes.
    void SetUp(const BoardDataModel& layout, bool isGemGoal, bool isScoreGoal, int scoreTarget);

    // One slot of a cleared line, before it is emptied. True when it held a gem that counted:
    // a bare gem (layer 0 or 1); a guarded one waits until a clear leaves it bare.
    bool CountClearedSlot(const DataOnBoard& slot, PlayMode mode);

    // The clear pass over `board` (row by row): every slot of `rows`, then of `columns`, each
    // counted and then cleared as a slot clears (a guarded gem loses one layer and stays). A
    // crossing is visited twice. Answers the gems counted.
    int ClearLines(std::vector<DataOnBoard>& board, const std::vector<int>& rows,
                   const std::vector<int>& columns, PlayMode mode);

    void SetScore(int score) { score_ = score; }
    int Score() const { return score_; }

    // Never in the guided first game nor the classic modes; a level without goals is never won.
    bool IsWon(PlayMode mode, bool isTutorialGame) const;

    const std::vector<GemCondition>& Targets() const { return targets_; }
    int CollectRemaining() const { return collectRemaining_; }
    bool IsCollectGem() const { return isCollectGem_; }
    bool IsGemGoal() const { return isGemGoal_; }
    bool IsScoreGoal() const { return isScoreGoal_; }
    int ScoreTarget() const { return scoreTarget_; }
    // GameState.isBlockMission as the panels leave it: a gem or total goal without a score goal.
    bool IsBlockMission() const { return !isScoreGoal_; }

private:
    std::vector<GemCondition> targets_;
    int collectRemaining_ = 0;
    bool isCollectGem_ = false;
    bool isGemGoal_ = false;
    bool isScoreGoal_ = false;
    int scoreTarget_ = 0;
    int score_ = 0;
};
