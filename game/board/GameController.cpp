/*
 * Runs the start-up sequence of a game as one routine. Inject collects the controllers, then Start
 * launches StartGame, which builds the grid, waits for the mode tutorial, and branches on the play
 * mode to show or skip the goal preview before dealing the first tray. Controllers that could not
 * be resolved are skipped step by step, so the sequence still runs to its end without them.
 */
#include "game/board/GameController.h"

#include "engine/ui/EventSystem.h"
#include "game/board/BoardController.h"
#include "game/board/GameUI.h"
#include "game/board/SpawnerController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/ui/ModeTutoController.h"
#include "game/ui/PopUpController.h"

void GameController::Inject(engine::DiContainer& container) {
    popUpController = container.TryResolve<PopUpController>();
    boardController = container.TryResolve<BoardController>();
    spawnerController = container.TryResolve<SpawnerController>();
    modeTutoController = container.TryResolve<ModeTutoController>();
}

void GameController::Start() {
    // One finger drives the game.
    engine::EventSystem::current().singlePointer = true;
    StartRoutine(StartGame(), "GameController.StartGame");
}

engine::Routine GameController::StartGame() {
    // Comes before any wait or branch, because the tutorial game needs the grid as well.
    if (boardController) boardController->CreateGrid(GameConst::boardSize, GameConst::boardSize);
    // The tutorial game gets a grid but no offer, preview or tray from this routine.
    if (GameConst::isTutorialGame) {
        co_await engine::WaitForSeconds(0.2f);
        co_return;
    }
    // The level layout, its conditions and the saved classic board are loaded here once the level
    // set-up exists; until then every game starts on an empty board.
    if (modeTutoController) {
        engine::Ref<ModeTutoController> tuto = modeTutoController;
        // Captures a Ref rather than this routine's member, and a tutorial object that is
        // destroyed also ends the wait.
        co_await engine::WaitUntil([tuto] { return !tuto || tuto->IsDone(); });
    }
    // Read after the tutorial wait, so a mode changed during it is the one that counts.
    const PlayMode mode = GameState::playMode;
    // These modes show the goals first, and the tray is dealt last. A mode in neither this list
    // nor the classic one gets no tray here.
    if (mode == PlayMode::LevelMode || mode == PlayMode::DailyMode || mode == PlayMode::Journey) {
        if (gameUI) {
            gameUI->SetUpPreview(BoardDataModel::Empty());
            engine::Ref<GameUI> ui = gameUI;
            co_await engine::WaitUntil([ui] { return !ui || ui->turnOffPreview; });
        }
        if (popUpController) popUpController->ShowDailyOffer();
        if (spawnerController) spawnerController->SpawnShapeWithCondition();
    } else if (mode == PlayMode::ClassicContinue || mode == PlayMode::ClassicNew) {
        if (popUpController) popUpController->ShowDailyOffer();
        if (gameUI) gameUI->OffPreview();
        if (spawnerController) spawnerController->SpawnShapeWithCondition();
    }
}
