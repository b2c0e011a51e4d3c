/*
 * Plays a short "-1" over a booster button; the two public methods differ only in the button
 * transform they pass to Show, which places, resets and animates the one label they share.
 */
#include "game/board/EffectStockUse.h"

#include "engine/base/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"

void EffectStockUse::ShowStockRotateUse() {
    Show(_tfmRotate);
}

void EffectStockUse::ShowStockShuffleUse() {
    Show(_tfmShuffle);
}

void EffectStockUse::Show(const engine::Ref<engine::Transform>& over) {
    engine::Ref<engine::GameObject> label = gobjEffectScore;
    if (!label && txtStock) label = &txtStock->gameObject();
    if (!label) return;
    label->SetActive(false);
    engine::Transform& t = label->transform();
    if (over) t.SetPosition(over->position());
    label->SetActive(true);
    engine::Log::Info("========= Show stock Use");
    if (!txtStock) return;
    engine::Text& text = *txtStock;
    text.SetText("-1");
    // The label's animation: it rises a little and fades, then switches itself off.
    engine::Tween::KillTarget(&t);
    // The rise runs on the transform and the fade on the text, so both targets are cleared before
    // a new pair starts.
    engine::Tween::KillTarget(&text);
    // The fade of the last use ended at 0.
    text.SetAlpha(1.f);
    engine::Tween::MoveLocalY(&t, t.localPosition().y + 90.f, 0.8f).SetEase(engine::Ease::OutCubic);
    // A 0.4 s wait plus a 0.4 s fade ends at 0.8 s, together with the rise.
    engine::UITween::Fade(text, 0.f, 0.4f).SetDelay(0.4f).OnComplete([label] {
        if (label) label->SetActive(false);
    });
}
