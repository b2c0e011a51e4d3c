/*
 * Draws the level map from the saved progress and starts the level the player picks. The screen
 * reloads its items each time it is shown; each item works out its own state from the database and
 * keeps it for the press that may follow. Both ways into a game, an item and the play button,
 * write the mode and level to GameState and then call PlayChosenLevel, which takes no arguments.
 */
#include "game/ui/LevelMapScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/Injection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/foundation/DBController.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/TranslateController.h"
#include "game/foundation/model/GameState.h"
#include "game/ui/ScreenController.h"
#include "game/ui/ScrollPlace.h"

using mode_rules::LevelState;

namespace {
void Active(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void LevelItem::Inject(engine::DiContainer& container) {
    soundController_ = container.TryResolveRef<SoundController>();
    screenController_ = container.TryResolveRef<ScreenController>();
}

void LevelItem::InitUILevel(int n, bool showFillRight) {
    level = n;
    isShowFillRight = showFillRight;
    if (txtLevel) txtLevel->SetText(std::to_string(n));
    // An item has at most one line leaving it: in rows of four, level 3 leads right and level 4,
    // ending its row, leads down.
    const mode_rules::LevelCell cell = mode_rules::LevelCellOf(n);
    const bool last = n >= mode_rules::kLevelsPerMode;
    Active(gobjLineRight, !cell.lastInRow && !last);
    Active(gobjLineDown, cell.lastInRow);
}

void LevelItem::LoadUILevelFromData() {
    const DBController* db = DBController::Instance().Get();
    // Without a database the item is judged as for a new player: mode 0, level 1.
    state_ = mode_rules::LevelStateOf(level, db ? db->CUR_MODE.Get() : 0, db ? db->HIGHEST_MODE_UNLOCK : 0,
                                      db ? db->LEVEL.Get() : 1);
    const bool done = state_ == LevelState::Completed, current = state_ == LevelState::Current;
    if (txtLevel) {
        txtLevel->gameObject().SetActive(state_ != LevelState::Locked);
        txtLevel->SetColor(done ? colTextComplete : colTextSelect);
    }
    if (btnSelectLevel) {
        btnSelectLevel->SetInteractable(state_ != LevelState::Locked);
        // The button's graphic need not be an image; the cast then gives null and the sprite is
        // left alone.
        if (auto* image = dynamic_cast<engine::Image*>(btnSelectLevel->targetGraphic.Get()))
            image->SetSprite(done ? sprLevelComplete : current ? sprLevelUnlock : sprLevelLock);
    }
    Active(gobjLock, state_ == LevelState::Locked);
    Active(gobjHighLight, current);
    Active(gobjEffect, current);
    // The stretch to the right is filled behind a completed level, and for the current one only
    // where InitUILevel asked for it. The stretch down waits for completion.
    Active(gobjLineFillRight, done || (current && isShowFillRight));
    Active(gobjLineFillDown, done);
}

void LevelItem::OnSelectLevelClick() {
    // The state is the one from the last load and starts as Locked, so an item ignores presses
    // until LoadUILevelFromData has run.
    if (state_ == LevelState::Locked) return;
    if (soundController_) soundController_->PlaySound(SoundId::Click, false);
    GameState::currentLevel = level;
    GameState::playMode = PlayMode::LevelMode;
    if (screenController_) screenController_->PlayChosenLevel();
}

void LevelMapScreen::ShowScreen(std::function<void()> onComplete) {
    // The map is brought up to date before the base class shows the screen.
    LoadUI();
    ScreenBase::ShowScreen(std::move(onComplete));
}

void LevelMapScreen::LoadUI() {
    const DBController* db = Db();
    const int stored = db ? db->LEVEL.Get() : 1;
    if (txtLevel) {
        const std::string word =
            translateController_ ? translateController_->StrText(TextId::T_Level) : "Level";
        txtLevel->SetText(word + " " + std::to_string(stored));
    }
    if (txtModeName && translateController_) {
        const std::vector<std::string> names = translateController_->LstStrText(ListTextId::LT_ModeName);
        const int mode = db ? db->CUR_MODE.Get() : 0;
        // A mode with no name in the list leaves the previous text.
        if (mode >= 0 && static_cast<size_t>(mode) < names.size())
            txtModeName->SetText(names[static_cast<size_t>(mode)]);
    }
    for (const engine::Ref<LevelItem>& item : lstLevelUI) {
        if (item) item->LoadUILevelFromData();
    }
    if (scrLevelMap) scrLevelMap->SetVerticalNormalizedPosition(ScrollFor(stored));
    ScreenBase::LoadUI();
}

float LevelMapScreen::ScrollFor(int level) const {
    // The current level's row in the middle of the view.
    const size_t index = static_cast<size_t>(std::clamp(level, 1, mode_rules::kLevelsPerMode) - 1);
    // The level is clamped before it becomes an index: 0 gives index 0, and 130 gives 99 with 100
    // levels. The list may still be shorter, hence the size check.
    const LevelItem* item = index < lstLevelUI.size() ? lstLevelUI[index].Get() : nullptr;
    const auto* rect = item ? dynamic_cast<const engine::RectTransform*>(&item->transform()) : nullptr;
    const float fallback = mode_rules::LevelMapScroll(level);
    // Centring needs the scroll view and the item's rectangle; without either, the position
    // computed from the level number alone is used.
    return scrLevelMap && rect ? ScrollCentring(*scrLevelMap, *rect, fallback) : fallback;
}

void LevelMapScreen::OnPlayCurrentLevel() {
    // Checked first, so GameState stays untouched when nothing can be started.
    if (!screenController_) return;
    const DBController* db = Db();
    GameState::playMode = PlayMode::LevelMode;
    GameState::currentLevel = db ? db->LEVEL.Get() : 1;
    screenController_->PlayChosenLevel();
}
