// The back key (Escape, or the device's back button): it presses what a player would tap to go
// back, the close button of the popup on top, else the back arrow of the screen shown. Only a
// button that a tap could reach now counts, so a popup's cover keeps the screen below it out.
#pragma once
#include "engine/base/Event.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Button;
}

class BackKey : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Presses the button the back key stands for; false when there is none.
    static bool GoBack();

private:
    engine::EventToken token_ = 0;
    bool listening_ = false;
};
