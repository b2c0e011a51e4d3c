// The touch-blocking cover: shown under the popups and while a purchase runs, it takes every touch
// until it is hidden. `gobjWaiting` is set in the scene and left as it is.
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
    void HideCover() {
        shown_ = false;
        if (imgCover) imgCover->gameObject().SetActive(false);
        if (gobjBlock) gobjBlock->SetActive(false);
    }
    bool IsShown() const { return shown_ || (imgCover && imgCover->gameObject().activeSelf()); }

    // Set in the scene; either may be none.
    engine::Ref<engine::Image> imgCover;
    // A full-screen raycast target of its own, where the cover's picture does not take touches.
    engine::Ref<engine::GameObject> gobjBlock;
    engine::Ref<engine::GameObject> gobjWaiting;

private:
    bool shown_ = false;
};
