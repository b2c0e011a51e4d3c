// The game screen's effects and boosters, built over the board and the tray: the classic
// experience bar with its chests, the layer of flying objects, the fairy, the rotate and shuffle
// buttons with their stock and price, the rotate icons over the tray, and the combo banner.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class BoardController;
class SpawnerController;
class RotateController;
class EffectStockUse;
class EffectCombo;

namespace scenes {

struct GamePlayEffectsParts {
    engine::Transform& canvas;
    BoardController& board;
    SpawnerController& spawner;
    RotateController& rotate;
    EffectStockUse& stockUse;
    float width;   // canvas reference width
    float boardY;  // centre of the board
    float boardBottom;
    float trayY;
    float trayDx;  // distance between tray pieces
    bool phone;
};

// Returns the experience bar (none when the board has no classic experience).
engine::GameObject* BuildGamePlayEffects(const GamePlayEffectsParts& parts);

// The combo banner of the project-wide combo effect, on the popup canvas.
void BuildComboBanner(engine::Transform& canvas, EffectCombo& combo);

}  // namespace scenes
