#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Harness.h"
#include "engine/store/PlayerPrefs.h"
#include "game/tools/DeveloperAccess.h"

using Kel::UnitTest::CheatStatus;
using Kel::UnitTest::ReleaseCheatTool;

namespace {

// One launch of the game: the unlock is created, then a screen with one developer button.
struct Launch {
    engine::GameObject& tool = engine::GameObject::Create("ReleaseCheatTool");
    engine::GameObject& devButton = engine::GameObject::Create("DevButton");

    Launch(engine::Harness& h, const tools::DebugUnlockSettings& s) {
        ReleaseCheatTool::ForgetLaunchForTests();
        tool.SetActive(false);  // so that the settings are in place before it wakes
        tool.AddComponent<ReleaseCheatTool>().settings = s;
        tool.SetActive(true);
        engine::GameObject& screen = engine::GameObject::Create("Screen");
        screen.AddComponent<CheatStatus>().cheatBtn.emplace_back(devButton);
        h.Step();
    }
};

}  // namespace

// The code takes effect at the next launch, for that launch only; the settings choose the key.
TEST(ReleaseCheatTool, TheUnlockEnablesTheLogAtTheNextLaunchOnly) {
    engine::Harness h;
    tools::DebugUnlockSettings s;
    s.key = "0000111122223333";
    s.sequence = {2, 7};
    s.code = "open";
    struct Step {
        bool enterCode;
        bool logOn;
    };
    const Step launches[] = {{true, false}, {false, true}, {false, false}};
    for (const Step& step : launches) {
        Launch launch(h, s);
        EXPECT_EQ(engine::Log::IsDebugEnabled(), step.logOn);
        EXPECT_EQ(launch.devButton.activeSelf(), step.logOn);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(s.key, -1), 0);
        if (step.enterCode) {
            ReleaseCheatTool& cheat = *ReleaseCheatTool::Instance();
            cheat.OnInputCodeChangedValue("open");  // no taps yet: the field is hidden
            EXPECT_EQ(engine::PlayerPrefs::GetInt(s.key), 0);
            cheat.OnEnabledCheatClick(2);
            cheat.OnEnabledCheatClick(7);
            cheat.OnInputCodeChangedValue("open");
            EXPECT_EQ(engine::PlayerPrefs::GetInt(s.key), 1);
            EXPECT_FALSE(engine::Log::IsDebugEnabled());  // not in this launch
        }
        engine::Destroy(launch.tool);
        h.Step();
        engine::Log::SetDebugEnabled(true);
    }
}

TEST(ReleaseCheatTool, SettingsFileValuesAndBadOnesFallBack) {
    const tools::DebugUnlockSettings defaults;
    const auto a = tools::DebugUnlockSettings::FromJson(engine::Json::parse(R"({"code":"abc","key":"99"})"));
    EXPECT_EQ(a.code, "abc");
    EXPECT_EQ(a.key, "99");
    EXPECT_EQ(a.sequence, defaults.sequence);
    engine::LogCapture log;
    const auto b =
        tools::DebugUnlockSettings::FromJson(engine::Json::parse(R"({"code":5,"sequence":[1,"x"]})"));
    EXPECT_EQ(b.code, defaults.code);
    EXPECT_EQ(b.sequence, defaults.sequence);
    EXPECT_EQ(tools::DebugUnlockSettings::FromJson(engine::Json::parse("[1]")).key, defaults.key);
    EXPECT_EQ(log.Count("DebugUnlock:", engine::LogLevel::Warning), 3);
}
