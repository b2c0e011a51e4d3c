#include "game/foundation/model/GameConst.h"

#include <cmath>

#include "game/foundation/model/GameState.h"

#define TESSERA_RESET_FIELD(type, name, launch) name = launch;

void GameConst::Reset() { TESSERA_GAME_CONST_FIELDS(TESSERA_RESET_FIELD) }

int GameConst::ApplyNoAdsRatio(int coins, bool owned) {
    if (!owned) return coins;
    // std::nearbyint uses the current rounding mode, which is round-half-to-even.
    return static_cast<int>(std::nearbyint(static_cast<double>(coins) * noAdsCoinRatio));
}

void GameState::Reset() { TESSERA_GAME_STATE_FIELDS(TESSERA_RESET_FIELD) }
