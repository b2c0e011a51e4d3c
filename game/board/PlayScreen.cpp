#include "game/board/PlayScreen.h"

#include <string>

#include "engine/tween/Tween.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"

namespace {
// "n0": thousands separators, no decimals.
std::string N0(long long v) {
    bool negative = v < 0;
    std::string digits = std::to_string(negative ? -v : v);
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        if ((n - i - 1) % 3 == 0 && i != n - 1) out += ',';
    }
    return negative ? "-" + out : out;
}
}  // namespace

void PlayScreen::OnEnable() {
    if (listening_) return;
    coinToken_ = EventHub::AddListener(EventId::CoinChange, [this](const std::any& arg) {
        AddCoin(EventHub::Arg<int>(arg, EventId::CoinChange, 0));
    });
    listening_ = true;
}

void PlayScreen::OnDisable() {
    if (!listening_) return;
    EventHub::RemoveListener(EventId::CoinChange, coinToken_);
    listening_ = false;
}

void PlayScreen::Start() {
    GameState::currentScene = SceneKind::GamePlay;
    ShowCoin(Coin());
    AddScore(0);
}

int PlayScreen::Score() const {
    auto db = DBController::Instance();
    return db ? db->CUR_SCORE_CLASSIC.Get() : 0;
}

int PlayScreen::Best() const {
    auto db = DBController::Instance();
    return db ? db->BEST_SCORE.Get() : 0;
}

int PlayScreen::Coin() const {
    auto db = DBController::Instance();
    return db ? db->COIN.Get() : 0;
}

void PlayScreen::ShowCoin(int value) {
    if (txtCoin) txtCoin->SetText(N0(value));
}

void PlayScreen::AddCoin(int coins) {
    auto db = DBController::Instance();
    if (!db) return;
    int gain = GameConst::ApplyNoAdsRatio(coins, GameState::isNoAdsOwned);
    int start = db->COIN.Get();
    db->COIN = start + gain;
    int end = db->COIN.Get();
    engine::Ref<PlayScreen> self(this);
    engine::Tween::Value(static_cast<float>(start), static_cast<float>(end), 1.f,
                         [self](float v) {
                             if (self) self->ShowCoin(static_cast<int>(v));
                         })
        .SetEase(engine::Ease::Linear)
        .SetLink(self)
        .OnComplete([self, end] {
            if (self) self->ShowCoin(end);
        });
}

void PlayScreen::AddScore(int gain) {
    auto db = DBController::Instance();
    if (!db) return;
    if (txtBest) txtBest->SetText(N0(db->BEST_SCORE.Get()));
    int start = db->CUR_SCORE_CLASSIC.Get();
    if (txtScore) txtScore->SetText(N0(start));
    db->CUR_SCORE_CLASSIC = start + gain;
    int end = db->CUR_SCORE_CLASSIC.Get();
    GameState::currentScore = end;
    engine::Ref<PlayScreen> self(this);
    engine::Tween::Value(static_cast<float>(start), static_cast<float>(end), 0.5f,
                         [self](float v) {
                             if (self && self->txtScore)
                                 self->txtScore->SetText(std::to_string(static_cast<int>(v)));
                         })
        .SetEase(engine::Ease::Linear)
        .SetLink(self)
        .OnComplete([self, end] {
            if (!self) return;
            auto store = DBController::Instance();
            if (!store) return;
            if (store->BEST_SCORE.Get() < end) store->BEST_SCORE = end;
            if (self->txtScore) self->txtScore->SetText(N0(end));
            if (self->txtBest) self->txtBest->SetText(N0(store->BEST_SCORE.Get()));
        });
}
