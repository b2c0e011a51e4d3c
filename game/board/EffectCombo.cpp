#include "game/board/EffectCombo.h"

#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"

void EffectCombo::ShowCombo(int lines) {
    engine::Text* text = txtCombo.Get();
    if (!text) return;
    engine::Transform& t = text->transform();
    engine::Tween::KillTarget(&t);
    engine::Tween::KillTarget(text);
    text->SetText("Combo x" + std::to_string(lines));
    text->SetAlpha(1.f);
    text->gameObject().SetActive(true);
    t.SetLocalScale({0.4f, 0.4f, 1.f});
    engine::Ref<engine::GameObject> go(&text->gameObject());
    engine::Tween::Scale(&t, 1.f, 0.35f).SetEase(engine::Ease::OutBack);
    engine::UITween::Fade(*text, 0.f, 0.4f).SetDelay(0.8f).OnComplete([go] {
        if (go) go->SetActive(false);
    });
}
