// The full-screen blocker the shop shows while a purchase runs: it takes every touch until the
// purchase ends. `gobjWaiting` is set in the scene and left as it is.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class Cover : public engine::Behaviour {
public:
    void ShowCover() {
        if (imgCover) imgCover->gameObject().SetActive(true);
    }
    void HideCover() {
        if (imgCover) imgCover->gameObject().SetActive(false);
    }
    bool IsShown() const { return imgCover && imgCover->gameObject().activeSelf(); }

    engine::Ref<engine::Image> imgCover;
    engine::Ref<engine::GameObject> gobjWaiting;
};
