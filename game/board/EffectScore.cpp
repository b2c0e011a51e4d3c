#include "game/board/EffectScore.h"

#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"

void EffectScore::ShowEffectScore(bool isScoreMission, int gain, engine::Vector3 localPos) {
    (void)isScoreMission;
    engine::Text* text = txtScore.Get();
    if (!text) return;
    engine::Transform& t = text->transform();
    engine::Tween::KillTarget(&t);
    engine::Tween::KillTarget(text);
    text->SetText("+" + std::to_string(gain));
    text->SetAlpha(1.f);
    text->gameObject().SetActive(true);
    t.SetLocalPosition(localPos);
    engine::Ref<engine::GameObject> go(&text->gameObject());
    engine::Tween::MoveLocalY(&t, localPos.y + 120.f, 0.8f).SetEase(engine::Ease::OutCubic);
    engine::UITween::Fade(*text, 0.f, 0.8f).SetEase(engine::Ease::InQuad).OnComplete([go] {
        if (go) go->SetActive(false);
    });
}
