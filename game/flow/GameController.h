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
class PopUpController;
class ModeTutoController;
class GameUI;
class DataCondition;

class GameController : public Utils::Singleton<GameController> {
public:
    void Inject(engine::DiContainer& container) override;
    void Start() override;

    // The start-up routine; runs once per opening of the scene.
    engine::Routine StartGame();

    // What the routine waits for.
    bool IsModeTutoDone() const;
    bool IsPreviewOff() const;

    engine::Ref<PopUpController> popUpController;
    engine::Ref<BoardController> boardController;
    engine::Ref<SpawnerController> spawnerController;
    engine::Ref<ModeTutoController> modeTutoController;
    engine::Ref<GameUI> gameUI;
    engine::Ref<DataCondition> dataCondition;
};
