#include "game/board/EffectStockUse.h"

#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"

void EffectStockUse::ShowStockRotateUse() {
    Show("-1 rotate");
}

void EffectStockUse::ShowStockShuffleUse() {
    Show("-1 shuffle");
}

void EffectStockUse::Show(const char* label) {
    engine::Text* text = txtStock.Get();
    if (!text) return;
    engine::Tween::KillTarget(text);
    text->SetText(label);
    text->SetAlpha(1.f);
    text->gameObject().SetActive(true);
    engine::Ref<engine::GameObject> go(&text->gameObject());
    engine::UITween::Fade(*text, 0.f, 0.5f).SetDelay(0.6f).OnComplete([go] {
        if (go) go->SetActive(false);
    });
}
