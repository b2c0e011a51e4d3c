/*
 * Loads the home screen's content before showing it, and writes the coins as a plain number, 0
 * without a store.
 */
#include "game/ui/MainScreen.h"

#include <string>

#include "game/foundation/DBController.h"

void MainScreen::ShowScreen(std::function<void()> onComplete) {
    ScreenBase::LoadUI();
    ScreenBase::ShowScreen(std::move(onComplete));
}

void MainScreen::UpdateCoinUI() {
    if (!txtCoin) return;
    const DBController* db = Db();
    txtCoin->SetText(std::to_string(db ? db->COIN.Get() : 0));
}
