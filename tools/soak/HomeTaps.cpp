/*
 * Finds the home scene's objects afresh on each call and keeps no pointers, so a scene change
 * leaves nothing stale here.
 */
#include "tools/soak/HomeTaps.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/ui/LevelMapScreen.h"
#include "game/ui/MainScreen.h"

namespace soak {

engine::Button* HomeCartButton() {
    MainScreen* home = engine::FindObjectOfType<MainScreen>();
    if (!home || !home->tfmShopBtn) return nullptr;
    return home->tfmShopBtn->gameObject().GetComponent<engine::Button>();
}

bool PlayOnLevelMap() {
    LevelMapScreen* map = engine::FindObjectOfType<LevelMapScreen>(true);
    if (!map) return false;
    // The true below says only that play was called; callers must still wait for the scene to
    // open.
    map->OnPlayCurrentLevel();
    return true;
}

}  // namespace soak
