// The shop of coins, boosters and ad removal; an empty shell until the shop itself is built.
#pragma once
#include "engine/core/Behaviour.h"

class ShopController : public engine::Behaviour {};
