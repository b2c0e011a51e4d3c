// A developer panel for the clocks: two labels, the device's time and the time service's. It
// reads neither clock yet; the daily screen's developer group holds it.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class TestTimeDebugger : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtUnityTime;
    engine::Ref<engine::Text> txtServerTime;

    void Start() override {}
    void GetTime() {}
};
