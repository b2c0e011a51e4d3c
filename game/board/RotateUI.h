// The rotate icons over the tray pieces, one per tray slot: faded in over a piece that can turn
// while the rotate mode is armed.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class RotateUI : public engine::Behaviour {
public:
    static constexpr float kFadeTime = 0.5f;

    void ActiveIconByIndex(int slot);
    void DeActiveIconByIndex(int slot);
    void ActiveIcon();
    void DeActiveIcon();
    // Where an icon is heading (1 shown, 0 hidden); 0 for a slot without icon.
    float TargetAlpha(int slot) const;

    // Set in the scene, index = tray slot.
    std::vector<engine::Ref<engine::Image>> lstRotateIcon;

private:
    void FadeIcon(int slot, float alpha);
    std::vector<float> target_;
};
