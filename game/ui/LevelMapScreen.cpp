#include "game/ui/LevelMapScreen.h"

#include <string>

#include "game/foundation/DBController.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/model/GameState.h"
#include "game/ui/ScreenController.h"

void LevelMapScreen::ShowScreen(std::function<void()> onComplete) {
    LoadUI();
    ScreenBase::ShowScreen(std::move(onComplete));
}

void LevelMapScreen::LoadUI() {
    if (txtLevel) {
        const DBController* db = Db();
        const std::string word =
            translateController_ ? translateController_->StrText(TextId::T_Level) : "Level";
        txtLevel->SetText(word + " " + std::to_string(db ? db->LEVEL.Get() : 1));
    }
    ScreenBase::LoadUI();
}

void LevelMapScreen::OnPlayCurrentLevel() {
    if (!screenController_) return;
    const DBController* db = Db();
    GameState::playMode = PlayMode::LevelMode;
    GameState::currentLevel = db ? db->LEVEL.Get() : 1;
    screenController_->LoadPlayScreen();
}
