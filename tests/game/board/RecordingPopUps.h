// Popups for board tests: they show nothing and remember the rewards they were asked to show.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/board/IPopUpOpener.h"
#include "game/foundation/model/GameState.h"

namespace boardtest {

class RecordingPopUps : public engine::Behaviour, public IPopUpOpener {
public:
    void ShowFailPopUp(engine::Ref<engine::GameObject>, engine::Ref<engine::GameObject>,
                       const std::vector<engine::Ref<engine::GameObject>>&) override {}
    void ShowWinPopUp() override {}
    void ShowRewardPopUp(int type) override { rewardPopUps.push_back(type); }
    void HideRewardPopUp() override {}
    void ShowClassicRewardPopUp() override { classicRewards.push_back(GameState::classicRewardExp); }
    std::vector<int> rewardPopUps;    // the booster reward popups, by type
    std::vector<int> classicRewards;  // the classic chests, by the experience each was opened at
};

}  // namespace boardtest
