// The "+N" of a move: pops up 200 units above the slot under the piece's anchor in the classic
// games and in levels with a score goal, and hides itself 0.75 s later (real time).
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class EffectScore : public engine::Behaviour {
public:
    static constexpr float kRise = 200.f;
    static constexpr float kShowTime = 0.75f;

    // position: the anchor slot's local position in the grid (the grid and the label share a
    // parent frame in the scene).
    void ShowEffectScore(bool isScoreMission, int points, engine::Vector3 position);
    // The developer button: a score-goal label of 99 at the origin.
    void Show();

    // Set in the scene; the label object defaults to the text's own object.
    engine::Ref<engine::GameObject> gobjEffectScore;
    engine::Ref<engine::Text> txtScore;
};
