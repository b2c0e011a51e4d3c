/*
 * Carries a debug switch from one launch to the next through a stored integer. Taps on hidden
 * buttons reveal the code field, an accepted code stores 1, and the next launch consumes that
 * value to set the engine's debug log. The button components read the log state only in Start, so
 * the switch has to be applied before they start.
 */
#include "game/tools/DeveloperAccess.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/Resources.h"
#include "game/services/ApplovinMaxController.h"
#include "game/services/GameAnalyticController.h"

namespace Kel::UnitTest {

tools::DebugUnlockSettings ReleaseCheatTool::LoadSettings() {
    // The settings file is optional: without it the built-in values serve.
    static constexpr const char* kSettingsFile = "Tools/debug_unlock.json";
    const auto file = engine::Resources::ResolveData(kSettingsFile);
    std::error_code ec;
    std::optional<engine::Json> json;
    // The error_code overload makes a failed check count as a missing file instead of throwing.
    if (file && std::filesystem::exists(*file, ec)) json = engine::Resources::LoadDataJson(kSettingsFile);
    return json ? tools::DebugUnlockSettings::FromJson(*json) : tools::DebugUnlockSettings{};
}

void ReleaseCheatTool::ApplyLaunchSwitch(const std::optional<tools::DebugUnlockSettings>& given) {
    // A second call in the same run must stop here: the switch is already cleared by then, and
    // reading it again would turn the log off.
    if (launchApplied_) return;
    launchApplied_ = true;
    const tools::DebugUnlockSettings s = given ? *given : LoadSettings();
    // The switch set by the code lasts one launch: read it, clear it, and let it decide the log.
    if (!engine::PlayerPrefs::Store().HasKey(s.key)) engine::PlayerPrefs::SetInt(s.key, 0);
    int stored = engine::PlayerPrefs::GetInt(s.key, 0);
    const bool on = tools::DebugUnlock::ConsumeSwitch(stored);
    // Saved only when the switch was on; otherwise the stored value is left alone.
    if (on) engine::PlayerPrefs::SetInt(s.key, stored);
    engine::Log::SetDebugEnabled(on);
}

void ReleaseCheatTool::InitSingleton() {
    // Settings are fixed first so that the unlock and the launch switch work with the same key. If
    // the app has already applied the switch, the call below does nothing.
    if (!settings) settings = LoadSettings();
    unlock_ = tools::DebugUnlock(*settings);
    ApplyLaunchSwitch(settings);
    if (ipfCode) ipfCode->gameObject().SetActive(false);
}

void ReleaseCheatTool::OnEnabledCheatClick(int id) {
    if (unlock_.Tap(id) && ipfCode) ipfCode->gameObject().SetActive(true);
}

// Runs on each change of the text and does nothing until the code is accepted. The log of the
// current run stays as it is.
void ReleaseCheatTool::OnInputCodeChangedValue(const std::string& text) {
    if (!unlock_.EnterCode(text)) return;
    if (ipfCode) ipfCode->gameObject().SetActive(false);
    engine::PlayerPrefs::SetInt(unlock_.Settings().key, 1);
}

void CheatStatus::Start() {
    const bool on = engine::Log::IsDebugEnabled();
    for (const auto& obj : cheatBtn)
        if (obj) obj->SetActive(on);
}

void GlobalCanvas::Start() {
    const bool on = engine::Log::IsDebugEnabled();
    if (testBtn) testBtn->SetActive(on);
    if (remoteValueBtn) remoteValueBtn->SetActive(on);
}

void GlobalCanvas::OpenRemoteValue() {
    if (auto analytics = Kel::Analytic::GameAnalyticController::Instance())
        analytics->UnitTest();
    else
        engine::Log::Warning("GlobalCanvas: no analytics controller; no remote values to show");
}

void GlobalCanvas::OpenTestSuit() {
    Kel::Ad::ApplovinMaxController::ShowTestSuit();
}

}  // namespace Kel::UnitTest
