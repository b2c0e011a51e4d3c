#include "game/tools/model/DebugUnlock.h"

namespace tools {

bool DebugUnlock::Tap(int id) {
    if (complete_ || settings_.sequence.empty()) return shown_;
    if (id == settings_.sequence[static_cast<size_t>(position_)]) {
        ++position_;
    } else {
        position_ = 0;  // a wrong tap starts the sequence over
    }
    if (position_ == static_cast<int>(settings_.sequence.size())) {
        complete_ = true;
        shown_ = true;
    }
    return shown_;
}

bool DebugUnlock::EnterCode(const std::string& text) {
    if (!shown_ || text != settings_.code) return false;
    shown_ = false;
    unlocked_ = true;
    return true;
}

bool DebugUnlock::ConsumeSwitch(int& storedSwitch) {
    const bool on = storedSwitch == 1;
    storedSwitch = 0;
    return on;
}

}  // namespace tools
