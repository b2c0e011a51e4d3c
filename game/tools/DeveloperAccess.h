// The developers' way in on a released build: hidden buttons and a code field that switch the
// engine's debug log on for the next launch, and the components that show developer buttons
// only while that log is enabled.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputWidgets.h"
#include "game/foundation/Singleton.h"
#include "game/tools/model/DebugUnlock.h"

namespace Kel::UnitTest {

// Exists once and survives scene changes, so the launch's switch is read once; the screens that
// hold the hidden buttons reach it through Instance().
class ReleaseCheatTool : public Kel::Utils::Singleton<ReleaseCheatTool> {
public:
    // The code field, hidden until the tap sequence is complete.
    engine::Ref<engine::InputField> ipfCode;
    // Settings to use instead of the settings file's (tests); unset reads "Tools/debug_unlock.json"
    // under the data assets, falling back to the built-in values.
    std::optional<tools::DebugUnlockSettings> settings;

    // Reads the launch's debug switch once per run, clears it, and lets it turn the debug log on
    // or off: the app calls it before the first scene, so every launch decides, editor or not.
    static void ApplyLaunchSwitch(const std::optional<tools::DebugUnlockSettings>& settings = std::nullopt);
    // Tests that play several launches in one process start each one afresh.
    static void ForgetLaunchForTests() { launchApplied_ = false; }

    void OnEnabledCheatClick(int id);
    void OnInputCodeChangedValue(const std::string& text);
    const tools::DebugUnlock& Unlock() const { return unlock_; }

protected:
    void InitSingleton() override;

private:
    static tools::DebugUnlockSettings LoadSettings();
    static inline bool launchApplied_ = false;
    tools::DebugUnlock unlock_;
};

// Makes each of its objects active, before its first frame, exactly when the debug log is on.
class CheatStatus : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> cheatBtn;
    void Start() override;
};

// The developer canvas: its two buttons show only while the debug log is on.
class GlobalCanvas : public Kel::Utils::Singleton<GlobalCanvas> {
public:
    engine::Ref<engine::GameObject> testBtn;
    engine::Ref<engine::GameObject> remoteValueBtn;
    void Start() override;
    void OpenRemoteValue();
    void OpenTestSuit();
};

}  // namespace Kel::UnitTest
