/*
 * Switches and animates the separate images that make up one cell's look. Each image is optional
 * and tested before use, so a cell may lack some of them. The view listens for the shared
 * switch-off event from Awake until OnDestroy. Where a fade may still be running on the outline or
 * a filled cell's image, it is killed before the final look is set.
 */
#include "game/board/SlotUI.h"

#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"
#include "game/board/Slot.h"
#include "game/foundation/EventHub.h"

void SlotUI::Awake() {
    // A second Awake would overwrite the token, and the first listener could then no longer be
    // removed.
    if (listening_) return;
    turnOffToken_ =
        EventHub::AddListener(EventId::TurnOffAllHighlight, [this](const std::any&) { TurnOffHighlight(); });
    listening_ = true;
}

void SlotUI::OnDestroy() {
    if (!listening_) return;
    EventHub::RemoveListener(EventId::TurnOffAllHighlight, turnOffToken_);
    listening_ = false;
}

void SlotUI::HighLight(bool on) {
    // Kept even without an image, so IsHighlighted reports what was asked for rather than what is
    // drawn.
    highlighted_ = on;
    if (ImgHightlight) ImgHightlight->SetAlpha(on ? kHighlightAlpha : 0.f);
}

void SlotUI::ShowClearPreview() {
    if (ImgHightlightClear) ImgHightlightClear->SetEnabled(true);
}

bool SlotUI::IsClearPreviewShown() const {
    return ImgHightlightClear && ImgHightlightClear->enabled();
}

void SlotUI::TurnOffHighlight() {
    if (engine::Image* clear = ImgHightlightClear.Get()) {
        if (clearAnimating_) {
            engine::Tween::KillTarget(clear);
            clearAnimating_ = false;
        }
        if (clear->enabled()) clear->SetEnabled(false);
    }
    // The event reaches every slot view, so cells without a tint skip the write.
    if (highlighted_) HighLight(false);
}

void SlotUI::SetGuardGemImage(int layer) {
    engine::Image* guard = ImgGuardGem.Get();
    if (!guard) return;
    if (layer == 2 || layer == 3) {
        guard->SetSprite(layer == 2 ? sprGuard2 : sprGuard3);
        guard->SetEnabled(true);
    } else {
        guard->SetEnabled(false);
    }
}

void SlotUI::SetHLTutorial(float from, float to, float duration) {
    engine::Image* outline = uiOutline.Get();
    if (!outline) return;
    outline->SetEnabled(true);
    // A fade still running would go on changing the alpha set on the next line.
    engine::Tween::KillTarget(outline);
    outline->SetAlpha(from);
    engine::Ref<engine::Image> ref(outline);
    engine::UITween::Fade(*outline, to, duration).SetEase(engine::Ease::Linear).OnComplete([this, ref, to] {
        if (ref) ref->SetAlpha(to);
        // Recorded only when the fade completes; until then UIOutlineAlpha returns the earlier
        // value.
        uiOutlineAlpha_ = to;
    });
}

void SlotUI::OffHLTutorial() {
    engine::Image* outline = uiOutline.Get();
    if (!outline) return;
    engine::Tween::KillTarget(outline);
    outline->SetEnabled(false);
    outline->SetAlpha(0.2f);
}

void SlotUI::SetShapeImgAnim(const std::string& sprite) {
    engine::Image* fill = ImgFill.Get();
    if (!fill) return;
    // White keeps the sprite's own colours, and alpha 0 is where the fade-in starts.
    fill->color = engine::Color(1.f, 1.f, 1.f, 0.f);
    fill->SetSprite(sprite);
    engine::UITween::Fade(*fill, 1.f, 0.5f);
}

void SlotUI::SetBoardGameFail() {
    if (slot && slot->IsFill()) {
        if (engine::Image* fill = ImgFill.Get()) {
            // Tweens on the image and on its transform have different targets, so both are killed
            // before the scale is reset; a block caught in mid-animation returns to full size.
            engine::Tween::KillTarget(fill);
            engine::Tween::KillTarget(&fill->transform());
            fill->transform().SetLocalScale({1.f, 1.f, 1.f});
        }
    }
    if (imgFakeGem) imgFakeGem->SetEnabled(false);
    // HighLight changes only the alpha, so a tint asked for later stays unseen while this image is
    // disabled.
    if (ImgHightlight) ImgHightlight->SetEnabled(false);
    if (ImgHightlightClear) ImgHightlightClear->SetEnabled(false);
}
