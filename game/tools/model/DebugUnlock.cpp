/*
 * Reads the unlock settings over their built-in defaults and then moves one way through the
 * unlock: Tap advances position_ until the field shows, and EnterCode hides it and sets unlocked_.
 * ConsumeSwitch keeps no state and works on the caller's value.
 */
#include "game/tools/model/DebugUnlock.h"

#include "engine/base/Log.h"

namespace tools {

DebugUnlockSettings DebugUnlockSettings::FromJson(const engine::Json& j) {
    DebugUnlockSettings s;
    if (!j.is_object()) {
        engine::Log::Warning("DebugUnlock: the settings are not an object; the built-in ones are used");
        return s;
    }
    // A missing name is skipped silently; an empty text counts as unusable and is logged.
    auto text = [&j](const char* name, std::string& field) {
        if (!j.contains(name)) return;
        if (j[name].is_string() && !j[name].get<std::string>().empty())
            field = j[name].get<std::string>();
        else
            engine::Log::Warning(std::string("DebugUnlock: \"") + name +
                                 "\" is not a text; the built-in one is used");
    };
    text("code", s.code);
    text("key", s.key);
    if (j.contains("sequence")) {
        // Collected aside, so a bad entry halfway, as in [3, "x"], leaves the default sequence
        // whole.
        std::vector<int> ids;
        bool ok = j["sequence"].is_array() && !j["sequence"].empty();
        if (ok)
            for (const auto& v : j["sequence"]) {
                if (!v.is_number_integer()) {
                    ok = false;
                    break;
                }
                ids.push_back(v.get<int>());
            }
        if (ok)
            s.sequence = std::move(ids);
        else
            engine::Log::Warning("DebugUnlock: \"sequence\" is not a list of ids; the built-in one is used");
    }
    return s;
}

bool DebugUnlock::Tap(int id) {
    // Once completed, taps change nothing, so the field stays hidden after the code was accepted.
    // The empty check also protects the index below.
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
    // Cleared whatever it held; any value but 1 reads as off.
    storedSwitch = 0;
    return on;
}

}  // namespace tools
