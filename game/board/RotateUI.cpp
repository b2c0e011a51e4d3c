/*
 * Fades the tray icons in and out, with FadeIcon as the one path behind the public calls, and
 * remembers the alpha each icon was last sent to.
 */
#include "game/board/RotateUI.h"

#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"

void RotateUI::FadeIcon(int slot, float alpha) {
    if (slot < 0 || slot >= static_cast<int>(lstRotateIcon.size())) return;
    engine::Image* icon = lstRotateIcon[static_cast<size_t>(slot)].Get();
    if (!icon) return;
    // The list grows on first use; until then TargetAlpha answers 0.
    if (target_.size() < lstRotateIcon.size()) target_.resize(lstRotateIcon.size(), 0.f);
    target_[static_cast<size_t>(slot)] = alpha;
    // Running tweens are stopped first, or an older fade could go on pulling the alpha towards its
    // own end value.
    engine::Tween::KillTarget(&icon->transform());
    engine::Tween::KillTarget(icon);
    engine::UITween::Fade(*icon, alpha, kFadeTime);
}

void RotateUI::ActiveIconByIndex(int slot) {
    FadeIcon(slot, 1.f);
}

void RotateUI::DeActiveIconByIndex(int slot) {
    FadeIcon(slot, 0.f);
}

void RotateUI::ActiveIcon() {
    for (int i = 0; i < static_cast<int>(lstRotateIcon.size()); ++i) FadeIcon(i, 1.f);
}

void RotateUI::DeActiveIcon() {
    for (int i = 0; i < static_cast<int>(lstRotateIcon.size()); ++i) FadeIcon(i, 0.f);
}

float RotateUI::TargetAlpha(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(target_.size())) return 0.f;
    return target_[static_cast<size_t>(slot)];
}
