// The "+N" of a move: floats up from the slot the piece was dropped on and fades.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class EffectScore : public engine::Behaviour {
public:
    // localPos: the anchor slot's local position in the grid (the grid and this effect share a parent
    // frame in the scene).
    void ShowEffectScore(bool isScoreMission, int gain, engine::Vector3 localPos);

    // Set in the scene.
    engine::Ref<engine::Text> txtScore;
};
