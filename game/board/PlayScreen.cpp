#include "game/board/PlayScreen.h"

#include "engine/base/Log.h"

void PlayScreen::Start() {
    Refresh();
}

void PlayScreen::AddScore(int gain) {
    score_ += gain;
    if (score_ > best_) best_ = score_;
    Refresh();
}

void PlayScreen::AddCoin(int coins) {
    coin_ = std::max(0, coin_ + coins);
    Refresh();
}

void PlayScreen::SetCoin(int coins) {
    coin_ = coins;
    Refresh();
}

void PlayScreen::SetBest(int best) {
    best_ = best;
    Refresh();
}

void PlayScreen::Refresh() {
    if (txtScore) txtScore->SetText(std::to_string(score_));
    if (txtBest) txtBest->SetText(std::to_string(best_));
    if (txtCoin) txtCoin->SetText(std::to_string(coin_));
}
