// The touch-blocking cover shown under the popups and while a purchase runs.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Cover : public engine::Behaviour {
public:
    // The full-screen raycast target that takes every touch while shown (set in the scene).
    engine::Ref<engine::GameObject> gobjBlock;

    void ShowCover() {
        shown_ = true;
        if (gobjBlock) gobjBlock->SetActive(true);
    }
    void HideCover() {
        shown_ = false;
        if (gobjBlock) gobjBlock->SetActive(false);
    }
    bool IsShown() const { return shown_; }

private:
    bool shown_ = false;
};
