/*
 * Sends a number of coin pictures flying to the target by tweens that run in real time, and counts
 * those still on their way.
 */
#include "game/ui/RewardEffect.h"

#include <algorithm>

#include "engine/tween/Tween.h"

void RewardEffect::ShowCoinEffect(int count) {
    // With 10 coins in the scene, 12 becomes 10 and -3 becomes 0.
    const int n = std::clamp(count, 0, static_cast<int>(lstCoin.size()));
    engine::Ref<RewardEffect> self(this);
    for (int i = 0; i < n; ++i) {
        engine::Ref<engine::Image> coin = lstCoin[static_cast<size_t>(i)];
        if (!coin) continue;
        engine::Transform& t = coin->transform();
        // Ends an earlier flight before the coin is shown and counted again, so its OnKill cannot
        // hide the new one.
        engine::Tween::KillTarget(&t);
        // Each coin starts from a small ring around the effect's centre.
        const float dx = static_cast<float>((i % 5) - 2) * 40.f;
        // Five coins to a row: coin 7 starts at (0, 40).
        const float dy = static_cast<float>(i / 5) * 40.f;
        t.SetLocalPosition({dx, dy, 0.f});
        coin->gameObject().SetActive(true);
        const engine::Vector3 to =
            tfmTarget ? tfmTarget->position() : transform().position() + engine::Vector3{0.f, 6.f, 0.f};
        ++flying_;
        // Coin 4 waits 0.2 s and lands after 1 s.
        engine::Tween::Move(&t, to, kFlySeconds)
            .SetEase(engine::Ease::InQuad)
            .SetDelay(kStepSeconds * static_cast<float>(i))
            .SetRealtime()
            .OnKill([self, coin] {
                if (coin) coin->gameObject().SetActive(false);
                if (self) self->flying_ = std::max(0, self->flying_ - 1);
            });
    }
}
