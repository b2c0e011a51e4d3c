/*
 * Moves pages in and out along local X with linear tweens. The public methods only pick a page and
 * a resting place, and the shared Show and Hide do the work. A page is made active before it
 * slides in and inactive after it has slid out. Callers can pass a callback for the end of the
 * slide.
 */
#include "game/ui/ModePageController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

using engine::Ref;
using engine::Transform;
using engine::Tween;

void ModePageController::Show(const Ref<Transform>& page, float duration, Done done) {
    if (!page) {
        // A page not set in the scene still reports completion, so a caller waiting to re-enable a
        // button is not left hanging.
        if (done) done();
        return;
    }
    page->gameObject().SetActive(true);
    // A page's earlier slide gives way to this one.
    Tween::KillTarget(page);
    Tween::MoveLocalX(page, 0.f, duration).SetEase(engine::Ease::Linear).OnComplete([done = std::move(done)] {
        if (done) done();
    });
}

void ModePageController::Hide(const Ref<Transform>& page, float x, float duration, Done done) {
    if (!page) {
        if (done) done();
        return;
    }
    Tween::KillTarget(page);
    Tween::MoveLocalX(page, x, duration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([page, done = std::move(done)] {
            // Switched off only at the end, so the page stays visible while it slides away.
            if (page) page->gameObject().SetActive(false);
            if (done) done();
        });
}

void ModePageController::ShowModePage(float duration, Done done) {
    Show(tfmPageMode, duration, std::move(done));
}

void ModePageController::HideModePage(float duration, Done done) {
    Hide(tfmPageMode, -kOffScreen, duration, std::move(done));
}

void ModePageController::ShowCollectionPage(float duration, Done done) {
    Show(tfmPageCollection, duration, std::move(done));
}

// The caller picks the side: -1500 when a collection's map comes in, 1500 when the mode list
// returns.
void ModePageController::HideCollectionPage(float x, float duration, Done done) {
    Hide(tfmPageCollection, x, duration, std::move(done));
}

void ModePageController::ShowCollectionContentPage(float duration, Done done) {
    Show(tfmPageCollectionContent, duration, std::move(done));
}

void ModePageController::HideCollectionContentPage(float duration, Done done) {
    Hide(tfmPageCollectionContent, kOffScreen, duration, std::move(done));
}
