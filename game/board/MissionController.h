// The level's goal panels on the game screen: the per-colour gem badges, the collect-total badge
// and the score bar. The board's set-up shows the panels a level needs; its clear step refreshes
// them. The counting itself is the board's; these only show the numbers they are given.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/model/MissionProgress.h"
#include "game/foundation/model/LayoutRecords.h"

class SoundController;
class BlockMission;

class MissionController : public engine::Behaviour {
public:
    static constexpr float kGemUpdateDelay = 1.5f;
    static constexpr float kScoreBarTime = 0.5f;

    void Inject(engine::DiContainer& container) override;

    // Shows the per-colour panel with one badge per condition (index = colour).
    void InitDataBlockMision(const std::vector<GemCondition>& conditions);
    // Shows the collect-total badge.
    void InitMissionCountBlock(int total);
    // Shows the score bar, empty, towards `target`.
    void InitDataScoreMission(int target);
    void InitMissionBlockScore(const std::vector<GemCondition>& conditions, int target);
    void InitMissionCountBlockScore(int total, int target);

    // Refreshes every per-colour badge after the gems' flight (1.5 s, real time).
    void UpdateUIBlockMission(const std::vector<GemCondition>& targets);
    // Refreshes the collect-total badge; a negative number reads 0.
    void UpdateUICountBlockMission(int remaining);
    // Moves the score bar; above the target it stays full while the text counts on.
    void UpdateUIScoreMission(int score);
    void UpdateUIMissionCountBlockScore(int remaining, int score);

    const std::vector<engine::Ref<BlockMission>>& LstBlockMission() const { return lstBlockMission; }
    void SetLstBlockMission(std::vector<engine::Ref<BlockMission>> badges) {
        lstBlockMission = std::move(badges);
    }
    engine::Ref<engine::Transform> TfmScoreFinish() const;

    // What the panels show now.
    const std::vector<GemCondition>& ShownTargets() const { return shownTargets_; }
    int ShownCount() const { return _countBlockRemain; }
    int ShownScore() const { return shownScore_; }
    int ScoreTarget() const { return _scoreTarget; }
    int ScoreProgress() const { return _scoreProgress; }

    // Set in the scene.
    engine::Ref<engine::RectTransform> rtfmLevel;
    engine::Ref<engine::GameObject> gobjMissionBlock;
    engine::Ref<engine::RectTransform> rctfMissionBlock;
    std::vector<std::string> lstSpriteBlock;                 // gem sprite per colour
    std::vector<engine::Ref<BlockMission>> lstBlockMission;  // one badge per colour, inactive
    engine::Ref<engine::GameObject> gobjMissionScore;
    engine::Ref<engine::Text> txtScoreFinish;
    engine::Ref<engine::Text> txtScoreCur;
    engine::Ref<engine::Image> imgFillScore;
    engine::Ref<engine::Transform> tfmHandle;
    engine::Ref<engine::GameObject> gobjMissionCountBlock;
    engine::Ref<engine::RectTransform> rctfMissionCountBlock;
    engine::Ref<BlockMission> blockTotal;
    // Where collected gems fly in a collect-gem level: the collect-total panel.
    engine::Ref<engine::Transform> TfmBlockTotal;

    // Injected.
    engine::Ref<SoundController> soundController;

private:
    // Shows a gem panel; on phones the header moves to make room for it.
    void ShowGemPanel(engine::GameObject* panel, engine::RectTransform* rect);
    BlockMission* BadgeFor(int gemType) const;

    MissionScoreBar scoreBar_;
    int _scoreTarget = 0;
    int _scoreProgress = 0;
    int _countBlockRemain = 0;
    int shownScore_ = 0;
    std::vector<GemCondition> shownTargets_;
};
