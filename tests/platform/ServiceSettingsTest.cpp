/*
 * Checks how JSON becomes service settings, and that bad input still leaves usable ones. Load
 * starts from a path and has to cope with a missing or broken file, while FromJson starts from
 * parsed JSON, so the bad-value cases go straight to it and need no file. Tests that write a file
 * do so in a TempFolder of their own. Where messages matter, a LogCapture is opened before the
 * settings are read, and the log is checked together with the values that remain.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "platform/ServiceSettings.h"
#include "tests/platform/PlatformTestSupport.h"

using platform::AdKind;
using platform::ServiceSettings;

TEST(ServiceSettings, MissingFileGivesDefaultsWithoutUnits) {
    platform::testing::TempFolder folder;
    // The folder starts empty and nothing is written to it, so this path does not exist.
    ServiceSettings s = ServiceSettings::Load(folder.path / "services.json");
    EXPECT_TRUE(s.interstitialAdUnitId.empty());
    EXPECT_EQ(s.consentStatus, "not_required");
    EXPECT_DOUBLE_EQ(s.Simulation(AdKind::Rewarded).fillRate, 1.0);
}

TEST(ServiceSettings, ReadsUnitsAndPerKindSimulation) {
    platform::testing::TempFolder folder;
    folder.Write("services.json", R"({
        "adMediation": {"interstitialAdUnitId": "inter-1", "rewardAdUnitId": "rew-1", "bannerPlacement": "home"},
        "collapsibleBanner": {"adUnitId": "cb-1"},
        "simulation": {"default": {"fillRate": 0.5, "loadDelay": 2},
                       "rewarded": {"fillRate": 0}, "grantReward": false},
        "consent": {"status": "required", "formAvailable": false}
    })");
    ServiceSettings s = ServiceSettings::Load(folder.path / "services.json");
    EXPECT_EQ(s.interstitialAdUnitId, "inter-1");
    EXPECT_EQ(s.rewardAdUnitId, "rew-1");
    EXPECT_EQ(s.bannerPlacement, "home");
    EXPECT_EQ(s.collapsibleBannerAdUnit, "cb-1");
    // Interstitial has no block of its own and takes both values from "default": fill rate 0.5 and
    // delay 2.
    EXPECT_DOUBLE_EQ(s.Simulation(AdKind::Interstitial).fillRate, 0.5);
    EXPECT_DOUBLE_EQ(s.Simulation(AdKind::Interstitial).loadDelaySeconds, 2.0);
    // An explicit 0 counts as a value and replaces the 0.5. The override works field by field, so
    // the rewarded delay, which its block leaves out, is still the default block's 2.
    EXPECT_DOUBLE_EQ(s.Simulation(AdKind::Rewarded).fillRate, 0.0);
    EXPECT_DOUBLE_EQ(s.Simulation(AdKind::Rewarded).loadDelaySeconds, 2.0);
    EXPECT_FALSE(s.grantReward);
    EXPECT_EQ(s.consentStatus, "required");
    EXPECT_FALSE(s.consentFormAvailable);
}

TEST(ServiceSettings, BadValuesAreLoggedAndKeepTheirDefaults) {
    struct Case {
        const char* json;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"adMediation": {"interstitialAdUnitId": 12}})",
         "adMediation.interstitialAdUnitId is not a text"},
        {R"({"adMediation": []})", "adMediation is not an object"},
        {R"({"simulation": {"interstitial": {"fillRate": "full"}}})",
         "simulation.interstitial.fillRate is not a number"},
        {R"({"simulation": {"interstitial": {"fillRate": 7}}})", "out of range"},
        {R"({"consent": {"status": "maybe"}})", "consent.status \"maybe\" is unknown"},
        {R"({"simulation": {"grantReward": 1}})", "simulation.grantReward is not true or false"},
        {R"({"adMediation": {"sdkKey": "short"}})", "sdkKey is not 86 URL-safe base64 characters"},
        {R"([1, 2])", "services.json is not a JSON object"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier one cannot satisfy this check.
        engine::LogCapture log;
        ServiceSettings s = ServiceSettings::FromJson(engine::Json::parse(c.json));
        EXPECT_TRUE(log.Contains(c.logged)) << c.json;
        EXPECT_TRUE(s.interstitialAdUnitId.empty()) << c.json;
        // An upper bound, not an exact value: for a fill rate of 7 it holds whether the number is
        // clamped or replaced by the default.
        EXPECT_LE(s.Simulation(AdKind::Interstitial).fillRate, 1.0) << c.json;
        EXPECT_EQ(s.consentStatus, "not_required") << c.json;
        EXPECT_TRUE(s.grantReward) << c.json;
    }
}

TEST(ServiceSettings, BrokenFileIsLoggedAsErrorAndGivesDefaults) {
    platform::testing::TempFolder folder;
    // The text ends right after a key, so parsing itself fails, unlike the cases above, which are
    // valid JSON with unsuitable values.
    folder.Write("services.json", "{ \"adMediation\": ");
    engine::LogCapture log;
    ServiceSettings s = ServiceSettings::Load(folder.path / "services.json");
    EXPECT_TRUE(log.Contains("broken JSON", engine::LogLevel::Error));
    EXPECT_TRUE(s.bannerAdUnitId.empty());
}

TEST(ServiceSettings, SdkKeyShape) {
    const std::string good(86, 'a');
    EXPECT_TRUE(platform::IsWellFormedSdkKey(good));
    // 43 + 43 makes the required 86, using the two symbols that URL-safe base64 has in place of +
    // and /.
    EXPECT_TRUE(platform::IsWellFormedSdkKey(std::string(43, '-') + std::string(43, '_')));
    EXPECT_FALSE(platform::IsWellFormedSdkKey(std::string(85, 'a')));
    // The length is right again, 85 + 1, so only the + can be the reason for refusal.
    EXPECT_FALSE(platform::IsWellFormedSdkKey(std::string(85, 'a') + "+"));
}

TEST(ServiceSettings, TheExampleFileReadsWithoutWarnings) {
    engine::LogCapture log;
    ServiceSettings s =
        ServiceSettings::Load(std::filesystem::path(TESSERA_ASSETS_DIR) / "services.example.json");
    EXPECT_EQ(s.interstitialAdUnitId, "local-interstitial");
    // These numbers come from the example file, so editing its simulation values means editing
    // this test too.
    EXPECT_DOUBLE_EQ(s.Simulation(AdKind::Rewarded).showSeconds, 5.0);
    EXPECT_DOUBLE_EQ(s.Simulation(AdKind::Rewarded).loadDelaySeconds, 0.5);
    EXPECT_EQ(s.collapsibleBannerAdUnit, "local-collapsible-banner");
    // Info lines are allowed; an entry at any other level fails and prints its message.
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.message;
}
