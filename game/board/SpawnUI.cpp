#include "game/board/SpawnUI.h"

// The booster buttons' looks come with the booster buttons themselves.
void SpawnUI::SetRotOutOfMoney() {}
void SpawnUI::SetReSpawnOutOfMoney() {}
