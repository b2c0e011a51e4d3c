// The parts of the gameplay scene that only a level game uses: the level conditions and the goal
// panels (per-colour gem badges, the collect-total badge, the score bar and the level label).
#pragma once
#include "engine/core/Transform.h"

class MissionController;
class DataCondition;

namespace scenes {

// The level set-up's controller, on its own object of the scene being built.
DataCondition& AddDataCondition();

// Builds the goal panels at the top of `canvasRoot` (the game canvas, phone or tablet), hidden
// until a level shows them, and wires them into `missions`.
void BuildMissionPanels(MissionController& missions, engine::Transform& canvasRoot, bool phone);

}  // namespace scenes
