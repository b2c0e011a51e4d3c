// Owns one clear effect per board cell, made by its factory at start and laid over the grid.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class ClearBlockEffect;

class EffectController : public engine::Behaviour {
public:
    void Inject(engine::DiContainer& container) override;
    void Start() override;

    // Creates the grid of effects now (Start does it when nothing has yet).
    void CreateEffects();
    // The effect of a cell; nullptr outside the grid or before the effects exist.
    ClearBlockEffect* EffectAt(int row, int col) const;

    // Set in the scene: where the effects go (over the slots, in the same grid layout).
    engine::Ref<engine::Transform> effectParent;

    engine::Factory<ClearBlockEffect>* clearEffectFactory = nullptr;

private:
    int size_ = 0;
    std::vector<engine::Ref<ClearBlockEffect>> effects_;
};
