#include "game/board/MissionController.h"

void MissionController::UpdateUIBlockMission(const std::vector<GemCondition>& targets) {
    shownTargets_ = targets;
}

void MissionController::UpdateUICountBlockMission(int count) {
    shownCount_ = count;
}

void MissionController::UpdateUIScoreMission(int score) {
    shownScore_ = score;
}
