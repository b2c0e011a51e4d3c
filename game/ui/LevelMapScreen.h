// The level map of the chosen level mode; until the map itself is built it shows its title and
// a button into the player's current level.
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenBase.h"

class LevelMapScreen : public ScreenBase {
public:
    LevelMapScreen() { screen = ScreenId::LevelMapScreen; }
    void ShowScreen(std::function<void()> onComplete = {}) override;
    // "Level <n>" for the highest unlocked level; coins.
    void LoadUI() override;
    // Plays the highest unlocked level of the chosen mode.
    void OnPlayCurrentLevel();

    // Set in the scene.
    engine::Ref<engine::Text> txtLevel;
};
