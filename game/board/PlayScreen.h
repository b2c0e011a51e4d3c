// The game screen's HUD: score, best score and coins of the running game.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class PlayScreen : public engine::Behaviour {
public:
    void Start() override;

    void AddScore(int gain);
    void AddCoin(int coins);
    int Score() const { return score_; }
    int Best() const { return best_; }
    int Coin() const { return coin_; }
    void SetCoin(int coins);
    void SetBest(int best);

    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::Text> txtBest;
    engine::Ref<engine::Text> txtCoin;

private:
    void Refresh();
    int score_ = 0;
    int best_ = 0;
    int coin_ = 0;
};
