// The touch-blocking cover: shown while a purchase runs, it takes every touch until it is hidden.
// `gobjWaiting` is set in the scene and left as it is.
//
// The store answers at the start of a frame, before that frame's touches are handled. A touch made
// while the cover was on screen must still land on the cover, so hiding takes the blocker away
// only at the end of the frame (LateUpdate), after the touches that were made under it; the
// purchase is over at once (IsShown), only the screen follows later in the same frame.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class Cover : public engine::Behaviour {
public:
    void ShowCover() {
        shown_ = true;
        if (imgCover) imgCover->gameObject().SetActive(true);
        if (gobjBlock) gobjBlock->SetActive(true);
    }
    void HideCover() { shown_ = false; }
    bool IsShown() const { return shown_; }

    void LateUpdate() override {
        if (shown_) return;
        if (imgCover && imgCover->gameObject().activeSelf()) imgCover->gameObject().SetActive(false);
        if (gobjBlock && gobjBlock->activeSelf()) gobjBlock->SetActive(false);
    }

    // Set in the scene; either may be none.
    engine::Ref<engine::Image> imgCover;
    // A full-screen raycast target of its own, where the cover's picture does not take touches.
    engine::Ref<engine::GameObject> gobjBlock;
    engine::Ref<engine::GameObject> gobjWaiting;

private:
    bool shown_ = false;
};
