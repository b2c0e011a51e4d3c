/*
 * Runs the start-up of a game as one coroutine that sets each part going in turn. Inject fills the
 * references, Start launches StartGame, and that routine builds the grid, loads the level data and
 * the board, waits out the mode tutorial and then asks for the first tray. The guided first game
 * leaves this path right after the grid and hands over to TutorialController. The waits can span
 * frames, so references are tested again after them instead of being carried across.
 */
#include "game/flow/GameController.h"

#include "engine/base/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/board/BoardController.h"
#include "game/board/GameUI.h"
#include "game/board/IPopUpOpener.h"
#include "game/board/SpawnerController.h"
#include "game/board/model/HudRules.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/levels/DataCondition.h"
#include "game/modes/TutorialController.h"
#include "game/ui/ModeTutoController.h"

void GameController::Inject(engine::DiContainer& container) {
    // A reference that is already set is kept, so the container fills only the gaps.
    if (!popUpController) popUpController = container.TryResolveRef<IPopUpOpener>();
    if (!boardController) boardController = container.TryResolve<BoardController>();
    if (!spawnerController) spawnerController = container.TryResolve<SpawnerController>();
    if (!modeTutoController) modeTutoController = container.TryResolve<ModeTutoController>();
    if (!gameUI) gameUI = container.TryResolve<GameUI>();
}

void GameController::Start() {
    // One finger drives the game.
    engine::EventSystem::current().singlePointer = true;
    StartRoutine(StartGame(), "GameController.StartGame");
}

bool GameController::IsModeTutoDone() const {
    // A missing controller counts as done; otherwise the wait in StartGame would never end.
    return !modeTutoController || modeTutoController->IsDone();
}

bool GameController::IsPreviewOff() const {
    return !gameUI || gameUI->TurnOffPreview();
}

engine::Routine GameController::StartGame() {
    dataCondition = DataCondition::Instance();
    if (!dataCondition && !GameConst::isTutorialGame) {
        // Every game needs its level set-up; a scene built without one gets it here.
        engine::Log::Warning("GameController: the scene has no DataCondition; adding one");
        dataCondition = &gameObject().AddComponent<DataCondition>();
    }
    if (boardController) boardController->CreateGrid(GameConst::boardSize, GameConst::boardSize);
    if (GameConst::isTutorialGame) {
        // The guided first game lays out its own board and tray, step by step.
        co_await engine::WaitForSeconds(kGuidedGameDelay);
        if (auto tutorial = TutorialController::Instance())
            tutorial->DoNextAction();
        else
            engine::Log::Error(
                "GameController: the guided game has no TutorialController; nothing starts it");
        co_return;
    }
    if (DataCondition* conditions = dataCondition.Get()) {
        conditions->CheckBoardDataJson();
        co_await conditions->LoadAssetData();
        // The component can be gone after the wait, so the Ref is tested again instead of reusing
        // conditions. With no level data the start-up ends here and no tray is asked for.
        if (!dataCondition) co_return;
        co_await dataCondition->SetFinalCondition();
    }
    if (BoardController* board = boardController.Get()) co_await board->LoadBoardData();
    // Read only after the final condition is set, and held by value so it outlives the component
    // during the later waits.
    const BoardDataModel boardData = dataCondition ? dataCondition->BoardData() : BoardDataModel::Empty();
    if (modeTutoController) modeTutoController->CheckCurrentModeTuto(boardData);
    // The waits capture only `this`: the routine dies with this object.
    auto tutoDone = engine::WaitUntil([this] { return IsModeTutoDone(); });
    co_await tutoDone;

    const PlayMode mode = GameState::playMode;
    if (hud::ShowsGoalPreview(mode)) {
        if (gameUI)
            gameUI->SetUpPreview(boardData);
        else
            engine::Log::Error(
                "GameController: the scene has no GameUI; the level starts without its preview");
        // The preview must be off before the gems and the first tray are set up; a scene without
        // GameUI passes at once.
        auto previewOff = engine::WaitUntil([this] { return IsPreviewOff(); });
        co_await previewOff;
        if (popUpController) popUpController->ShowDailyOffer();
        if (dataCondition) dataCondition->SetUpGem();
        if (spawnerController) spawnerController->SpawnShapeWithCondition();
    } else if (mode == PlayMode::ClassicContinue || mode == PlayMode::ClassicNew) {
        if (popUpController) popUpController->ShowDailyOffer();
        if (gameUI) gameUI->OffPreview();
        if (spawnerController) spawnerController->SpawnShapeWithCondition();
    }
}
