// Owns one clear effect per board cell, made by its factory before the first frame and laid
// over the grid; the slot of row r, column c plays the effect at [r][c].
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class ClearBlockEffect;

class EffectController : public engine::Behaviour {
public:
    using Grid = std::vector<std::vector<engine::Ref<ClearBlockEffect>>>;

    EffectController();
    void Inject(engine::DiContainer& container) override;
    void Start() override;

    // Creates the grid of effects now (Start does it when nothing has yet).
    void CreateEffects();
    // The effect of a cell; nullptr outside the grid or before the effects exist.
    ClearBlockEffect* EffectAt(int row, int col) const;

    const Grid& EffectGrid() const { return _effectGrid; }
    void SetEffectGrid(Grid grid) { _effectGrid = std::move(grid); }
    engine::Ref<engine::Transform> GemPosition() const { return _gemPosition; }

    // Set in the scene: where the effects go (over the slots, in the same grid layout).
    engine::Ref<engine::Transform> effectParent;
    engine::Ref<engine::Transform> _gemPosition;

    engine::Factory<ClearBlockEffect>* clearEffectFactory = nullptr;

private:
    bool created_ = false;
    Grid _effectGrid;
};
