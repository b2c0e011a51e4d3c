// The game screen's HUD: the classic score and best score, and the coins.
// Coin gains and spendings of a game arrive as the CoinChange event and are
// saved at once; the classic score is saved with every move.
#pragma once
#include "engine/base/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class PlayScreen : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Adds to the saved classic score (raising the best score) and shows it.
    void AddScore(int gain);
    // Adds coins (times the no-ads ratio when owned) to the saved balance and shows it.
    void AddCoin(int coins);
    int Score() const;
    int Best() const;
    int Coin() const;

    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::Text> txtBest;
    engine::Ref<engine::Text> txtCoin;

private:
    void ShowCoin(int value);
    engine::EventToken coinToken_ = 0;
    bool listening_ = false;
};
