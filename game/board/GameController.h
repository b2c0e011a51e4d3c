// Builds a game when the gameplay scene opens: the grid, then the first tray.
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

class GameController : public Utils::Singleton<GameController> {
public:
    void Inject(engine::DiContainer& container) override;
    void Start() override;

    // Started once by Start; it spans many frames because it waits for the tutorial and the
    // preview.
    engine::Routine StartGame();

    // Inject fills this and the next three; any of them may stay empty.
    engine::Ref<PopUpController> popUpController;
    engine::Ref<BoardController> boardController;
    engine::Ref<SpawnerController> spawnerController;
    engine::Ref<ModeTutoController> modeTutoController;
    // Not resolved by Inject. When empty, the goal modes deal the tray without a preview.
    engine::Ref<GameUI> gameUI;
};
