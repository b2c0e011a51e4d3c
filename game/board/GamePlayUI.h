// The two price texts of the game screen's booster buttons (rotate, new pieces); the buttons' own
// builder fills them. It has no behaviour of its own.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class GamePlayUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtGemRotate;
    engine::Ref<engine::Text> txtGemReSpawn;
};
