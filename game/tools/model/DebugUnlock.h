// The hidden debug unlock: a fixed sequence of taps on hidden buttons reveals a code field, and
// the right code stores a switch that enables the engine's debug log at the next launch only.
#pragma once
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace tools {

struct DebugUnlockSettings {
    std::vector<int> sequence{3, 1, 4, 1, 5, 9, 2, 6, 5};
    std::string code = "T3ss3raDebugUnl0ck21x";
    std::string key = "4815162342108801";

    // The settings file's "code" and "key" (and "sequence"); a missing or unusable value keeps
    // its default, and each unusable one is named in the log.
    static DebugUnlockSettings FromJson(const engine::Json& j);
};

class DebugUnlock {
public:
    explicit DebugUnlock(DebugUnlockSettings settings = {}) : settings_(std::move(settings)) {}

    const DebugUnlockSettings& Settings() const { return settings_; }
    // A hidden button was tapped. Answers whether the code field is shown now.
    bool Tap(int id);
    bool CodeFieldShown() const { return shown_; }
    // The code field's text changed. Answers whether it was the code (the field hides again).
    bool EnterCode(const std::string& text);
    bool Unlocked() const { return unlocked_; }
    int Position() const { return position_; }

    // At launch: the stored switch (1 = on) decides this launch's debug log; the switch is
    // then cleared, so the log stays on for one launch. Answers whether the log is enabled.
    static bool ConsumeSwitch(int& storedSwitch);

private:
    DebugUnlockSettings settings_;
    int position_ = 0;
    bool shown_ = false;
    bool complete_ = false;
    bool unlocked_ = false;
};

}  // namespace tools
