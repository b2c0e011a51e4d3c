// A component that tells the time; the base reads the device's own clock.
#pragma once
#include "engine/core/Behaviour.h"
#include "platform/NetTime.h"

class TimerCheckBase : public engine::Behaviour {
public:
    // The device's current date and time.
    virtual platform::NetTime GetTime() const;
};
