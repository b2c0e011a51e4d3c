#include "game/foundation/model/GameConst.h"

#include <cmath>
#include <limits>

#include "game/foundation/model/GameState.h"

#define TESSERA_RESET_FIELD(type, name, launch) name = launch;

void GameConst::Reset() { TESSERA_GAME_CONST_FIELDS(TESSERA_RESET_FIELD) }

int GameConst::ApplyNoAdsRatio(int coins, bool owned) {
    if (!owned) return coins;
    // std::nearbyint uses the current rounding mode, which is round-half-to-even.
    const double scaled = std::nearbyint(static_cast<double>(coins) * noAdsCoinRatio);
    // A large amount times the ratio stays an int (and a ratio that is not a number gives none).
    if (std::isnan(scaled)) return 0;
    if (scaled >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (scaled <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(scaled);
}

void GameState::Reset() { TESSERA_GAME_STATE_FIELDS(TESSERA_RESET_FIELD) }
