// Builds a game when the gameplay scene opens: the grid, the level or the saved classic board,
// the one-time mode tutorial and the mission preview, then the first tray. It keeps no game state
// of its own: what is played comes from GameState.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Injection.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/Singleton.h"

class BoardController;
class SpawnerController;
class IPopUpOpener;
class ModeTutoController;
class GameUI;
class DataCondition;

class GameController : public Utils::Singleton<GameController> {
public:
    void Inject(engine::DiContainer& container) override;
    void Start() override;

    // The start-up routine; runs once per opening of the scene.
    engine::Routine StartGame();

    // What the routine waits for, each tested once per frame.
    virtual bool IsModeTutoDone() const;
    virtual bool IsPreviewOff() const;

    // Game time between the scene's opening and the guided game's first step.
    static constexpr float kGuidedGameDelay = 0.2f;

    // The daily offer is asked through the popups' interface.
    engine::Ref<IPopUpOpener> popUpController;
    engine::Ref<BoardController> boardController;
    engine::Ref<SpawnerController> spawnerController;
    engine::Ref<ModeTutoController> modeTutoController;
    engine::Ref<GameUI> gameUI;
    engine::Ref<DataCondition> dataCondition;
};
