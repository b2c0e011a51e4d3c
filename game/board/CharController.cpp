/*
 * Moves one animated character about the interface: slides her to a point, plays a named
 * animation, parks her out of view and lifts her above a popup. Missing scene references are
 * tolerated, and a new move or a parking first stops the tween already running on her.
 */
#include "game/board/CharController.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"

const char* FairyAnimName(FairyAnim anim) {
    switch (anim) {
        case FairyAnim::idle:
            return "idle";
        case FairyAnim::talk_idle:
            return "talk_idle";
        case FairyAnim::lose:
            return "lose";
        case FairyAnim::win_gem:
            return "win_gem";
        case FairyAnim::win_score:
            return "win_score";
        case FairyAnim::fly_foward:
            return "fly_foward";
    }
    return "idle";
}

void CharController::SetFairyPos(float x, float y, float duration, std::function<void()> onArrive) {
    engine::Transform* fairy = tfmFairy.Get();
    if (!fairy) {
        // Without a transform the callback still runs, at once, so the caller's sequence goes on.
        if (onArrive) onArrive();
        return;
    }
    engine::Tween::KillTarget(fairy);
    auto tween = engine::Tween::MoveLocal(fairy, {x, y, 0.f}, duration).SetEase(engine::Ease::Linear);
    if (onArrive) tween.OnComplete(std::move(onArrive));
}

void CharController::ShowAnimation(FairyAnim anim, bool loop) {
    if (skeGrapFairy) skeGrapFairy->SetAnimation(0, FairyAnimName(anim), loop);
}

void CharController::HideAnimation() {
    if (!gobjFairy) return;
    gobjFairy->SetActive(false);
    if (tfmFairy) {
        // A move still running would pull her back from the parking spot.
        engine::Tween::KillTarget(tfmFairy.Get());
        tfmFairy->SetLocalPosition({kHiddenX, 0.f, 0.f});
    }
    gobjFairy->SetActive(true);
}

void CharController::SeatAbove(const engine::Transform* popup, bool over) {
    if (!gobjFairy) return;
    int order = 0;
    // The nearest canvas going up from the popup counts: order 10 there gives her 11; with none
    // found she gets 1.
    for (const engine::Transform* t = popup; t; t = t->parent())
        if (const engine::Canvas* canvas = t->GetComponent<engine::Canvas>()) {
            order = canvas->sortingOrder;
            break;
        }
    engine::Canvas* own = gobjFairy->GetComponent<engine::Canvas>();
    if (!own) {
        // Without a canvas of her own there is no override to undo.
        if (!over) return;
        own = &gobjFairy->AddComponent<engine::Canvas>();
    }
    own->sortingOrder = order + 1;
    own->overrideSorting = over;
}
