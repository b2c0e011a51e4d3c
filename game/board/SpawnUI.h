// The tray's two booster buttons (rotate and shuffle): stock, price or rewarded-ad look.
#pragma once
#include "engine/core/Behaviour.h"

class SpawnUI : public engine::Behaviour {
public:
    void SetRotOutOfMoney();
    void SetReSpawnOutOfMoney();
    void SetReSpawnImg(bool on) { (void)on; }
};
