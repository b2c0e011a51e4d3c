/*
 * Turns a click on the home menu into a running game. Start records the current scene, writes the
 * coin balance and wires the buttons. A click handler then sets the static GameState, which
 * carries the choice, and Play asks the scene controller for the gameplay scene. Inject has to
 * supply that controller first, or Play logs an error and stays on the menu.
 */
#include "game/ui/MainMenu.h"

#include <exception>
#include <string>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/core/Injection.h"
#include "engine/store/PlayerPrefs.h"
#include "game/foundation/DBController.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/LayoutRecords.h"

PlayMode ClassicModeFromSave() {
    const std::string text = engine::PlayerPrefs::GetString("SAVE_BOARD");
    if (text.empty()) return PlayMode::ClassicNew;
    try {
        const SaveBoardModel saved = SaveBoardModelFromJson(engine::Json::parse(text));
        // One filled cell is enough to continue; with an empty board, one piece whose id is not -1
        // still counts as a game in progress.
        for (const DataOnBoard& cell : saved.boardData)
            if (cell.isFill) return PlayMode::ClassicContinue;
        for (const SavedShapeSpawned& piece : saved.lstShapeSpawned)
            if (piece.shapeStaticId != -1) return PlayMode::ClassicContinue;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The saved classic board cannot be read (") + e.what() +
                             "); a new game starts");
    }
    // Also reached when the save parses but holds neither a filled cell nor a piece.
    return PlayMode::ClassicNew;
}

void MainMenu::Inject(engine::DiContainer& container) {
    sceneController_ = engine::Ref<SceneController>(container.Resolve<SceneController>());
}

void MainMenu::Start() {
    GameState::currentScene = SceneKind::MainMenu;
    if (txtCoin) {
        auto db = DBController::Instance();
        txtCoin->SetText(std::to_string(db ? db->COIN.Get() : 0));
    }
    // Start may run again to refresh the balance, but a second subscription would make one click
    // start the game twice.
    if (bound_) return;
    bound_ = true;
    engine::Ref<MainMenu> self(this);
    if (btnClassic)
        btnClassic->onClick.Subscribe([self] {
            if (self) self->OnClassic();
        });
    if (btnLevelOne)
        btnLevelOne->onClick.Subscribe([self] {
            if (self) self->OnLevelOne();
        });
}

void MainMenu::OnClassic() {
    GameState::playMode = ClassicModeFromSave();
    Play();
}

void MainMenu::OnLevelOne() {
    // The level set-up reads the chosen level mode (CUR_MODE) itself.
    GameState::playMode = PlayMode::LevelMode;
    GameState::currentLevel = 1;
    Play();
}

void MainMenu::Play() {
    GameConst::isRotateMode = false;
    if (!sceneController_) {
        engine::Log::Error("MainMenu: no SceneController; the game cannot start");
        return;
    }
    sceneController_->ChangeScene(SceneName::GamePlay);
}
