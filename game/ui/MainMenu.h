// The home scene's placeholder menu until the home screens exist: the coin balance and two ways
// into a game, the classic game and level 1 of the chosen mode.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/foundation/model/GameConst.h"

class SceneController;

// A classic game left unfinished is continued; a missing, empty or unreadable save starts afresh.
PlayMode ClassicModeFromSave();

class MainMenu : public engine::Behaviour {
public:
    void Inject(engine::DiContainer& container) override;
    void Start() override;

    // "Classic": the saved classic board when there is one, else a new classic game.
    void OnClassic();
    // "Level 1": level 1 of the current level mode.
    void OnLevelOne();

    // Set in the scene.
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Button> btnClassic;
    engine::Ref<engine::Button> btnLevelOne;

private:
    void Play();
    engine::Ref<SceneController> sceneController_;
    bool bound_ = false;
};
