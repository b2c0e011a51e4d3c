// Shows that one booster from stock was used.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class EffectStockUse : public engine::Behaviour {
public:
    void ShowStockRotateUse();
    void ShowStockShuffleUse();

    engine::Ref<engine::Text> txtStock;

private:
    void Show(const char* label);
};
