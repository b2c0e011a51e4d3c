// The combo banner of a move that clears more than one line.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class EffectCombo : public engine::Behaviour {
public:
    void ShowCombo(int lines);

    engine::Ref<engine::Text> txtCombo;
};
