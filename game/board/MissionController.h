// The level's goal displays: the gem goals by colour, the collect-gem count and the score goal.
// For now it keeps the numbers it is given.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/levels/model/LayoutRecords.h"

class MissionController : public engine::Behaviour {
public:
    void UpdateUIBlockMission(const std::vector<GemCondition>& targets);
    void UpdateUICountBlockMission(int count);
    void UpdateUIScoreMission(int score);

    // Where collected gems fly in a collect-gem level.
    engine::Ref<engine::Transform> TfmBlockTotal;

    const std::vector<GemCondition>& ShownTargets() const { return shownTargets_; }
    int ShownCount() const { return shownCount_; }
    int ShownScore() const { return shownScore_; }

private:
    std::vector<GemCondition> shownTargets_;
    int shownCount_ = 0;
    int shownScore_ = 0;
};
