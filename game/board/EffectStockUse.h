// The "-1" over a booster button when a rotation or a stocked shuffle is spent. The label's own
// rise-and-fade hides it.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class EffectStockUse : public engine::Behaviour {
public:
    void ShowStockRotateUse();
    void ShowStockShuffleUse();

    // Set in the scene; the label object defaults to the text's own object.
    engine::Ref<engine::GameObject> gobjEffectScore;
    engine::Ref<engine::Text> txtStock;
    engine::Ref<engine::Transform> _tfmRotate;
    engine::Ref<engine::Transform> _tfmShuffle;

private:
    void Show(const engine::Ref<engine::Transform>& over);
};
