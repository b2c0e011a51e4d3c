/*
 * Runs both effects through Burst, which pops an object's scale, fades its images and switches it
 * off at the end. Each play method hides the other effect first, so a cell does not show both at
 * once.
 */
#include "game/board/ClearBlockEffect.h"

#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"

namespace {
// A quick flash: the effect pops to full size and fades, then switches itself off.
void Burst(engine::GameObject& effect, float duration) {
    engine::Ref<engine::GameObject> ref(&effect);
    // Without this, the scale tween of an earlier burst could reach its end and switch the object
    // off in the middle of the new one.
    engine::Tween::KillTarget(&effect.transform());
    effect.SetActive(true);
    effect.transform().SetLocalScale({0.6f, 0.6f, 1.f});
    engine::Tween::Scale(&effect.transform(), 1.25f, duration)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
    for (auto* image : effect.GetComponentsInChildren<engine::Image>()) {
        // The previous burst faded the images to 0, so a replay has to start from opaque again.
        image->SetAlpha(1.f);
        engine::UITween::Fade(*image, 0.f, duration).SetEase(engine::Ease::InQuad);
    }
}
}  // namespace

void ClearBlockEffect::Awake() {
    if (blockEffect) blockEffect->SetActive(false);
    if (gemEffect) gemEffect->SetActive(false);
}

void ClearBlockEffect::PlayEffect() {
    if (gemEffect) gemEffect->SetActive(false);
    if (blockEffect) Burst(*blockEffect, 0.35f);
}

void ClearBlockEffect::PlayEffectGem(const std::string& sprite) {
    if (gemImage) gemImage->SetSprite(sprite);
    if (blockEffect) blockEffect->SetActive(false);
    if (gemEffect) Burst(*gemEffect, 0.5f);
}

bool ClearBlockEffect::IsBlockEffectShown() const {
    return blockEffect && blockEffect->activeSelf();
}

bool ClearBlockEffect::IsGemEffectShown() const {
    return gemEffect && gemEffect->activeSelf();
}
