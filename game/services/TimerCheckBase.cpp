/*
 * Reads the system clock, rounded down to whole milliseconds.
 */
#include "game/services/TimerCheckBase.h"

#include <chrono>

platform::NetTime TimerCheckBase::GetTime() const {
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}
