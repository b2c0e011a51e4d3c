// The content of the mode screen: its two tabs, the mode list with its eight mode items, the
// journey's collection page and the scrolling map of one collection.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class ModeScreen;
class ScreenController;
class JourneyItem;
class LevelMapScreen;

namespace scenes {

// Fills the mode screen's `panel` for a canvas of `reference` size and wires the screen up.
void BuildModeScreen(ModeScreen& screen, engine::Transform& panel, engine::Vector2 reference,
                     engine::Ref<ScreenController> controller);

// Fills the level map screen's `panel`: its title, the mode's name, the scrolling map of 100
// levels, the play and back buttons.
void BuildLevelMapScreen(LevelMapScreen& screen, engine::Transform& panel, engine::Vector2 reference,
                         engine::Ref<ScreenController> controller);

// Height of a journey map's content for its 23 items.
float JourneyMapHeight();
// Builds the 23 items of a journey map (46 levels, a snake of two levels a row with its turn
// lines) under `content`, bottom of the map first.
std::vector<engine::Ref<JourneyItem>> BuildJourneyItems(engine::Transform& content);

}  // namespace scenes
