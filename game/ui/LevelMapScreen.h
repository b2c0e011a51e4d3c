// The level map of the chosen level mode: its 100 levels on a path snaking down in rows of
// four, each completed, current or locked; an open level starts when pressed, and the play
// button starts the current one.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/modes/model/ModeRules.h"
#include "game/ui/ScreenBase.h"

class SoundController;

// One level of the map.
class LevelItem : public engine::Behaviour {
public:
    void Inject(engine::DiContainer& container) override;
    // The number and the path lines leaving the item.
    void InitUILevel(int n, bool showFillRight);
    // Completed, current or locked, from the saved progress.
    void LoadUILevelFromData();
    mode_rules::LevelState State() const { return state_; }
    // Starts this level of the chosen mode.
    void OnSelectLevelClick();

    // Set in the scene.
    engine::Ref<engine::Text> txtLevel;
    engine::Color colTextComplete = engine::Color::FromHex(0x3B2A08);
    engine::Color colTextSelect = engine::Color::white();
    engine::Ref<engine::GameObject> gobjHighLight;
    engine::Ref<engine::GameObject> gobjLock;
    engine::Ref<engine::GameObject> gobjEffect;
    engine::Ref<engine::Button> btnSelectLevel;
    std::string sprLevelComplete = "level_done";
    std::string sprLevelUnlock = "level_current";
    std::string sprLevelLock = "level_locked";
    bool isShowFillRight = false;
    int level = 1;
    engine::Ref<engine::GameObject> gobjLineRight;
    engine::Ref<engine::GameObject> gobjLineDown;
    engine::Ref<engine::GameObject> gobjLineFillRight;
    engine::Ref<engine::GameObject> gobjLineFillDown;

private:
    engine::Ref<SoundController> soundController_;
    engine::Ref<ScreenController> screenController_;
    mode_rules::LevelState state_ = mode_rules::LevelState::Locked;
};

class LevelMapScreen : public ScreenBase {
public:
    LevelMapScreen() { screen = ScreenId::LevelMapScreen; }
    void ShowScreen(std::function<void()> onComplete = {}) override;
    // "Level <n>" for the highest unlocked level, the mode's name, every level's state, the
    // scroll to the player's level; coins.
    void LoadUI() override;
    // Plays the highest unlocked level of the chosen mode.
    void OnPlayCurrentLevel();

    // Set in the scene.
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtModeName;
    engine::Ref<engine::ScrollRect> scrLevelMap;
    std::vector<engine::Ref<LevelItem>> lstLevelUI;

private:
    // The map's scroll that centres `level`'s row in the view.
    float ScrollFor(int level) const;
};
