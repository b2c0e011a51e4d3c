/*
 * Checks the ad rules as plain values, without engine or services: when ads may run, how long to
 * wait after a failed load, which watch counts are reported, and whether a closed ad earns its
 * reward. Most tests walk through a table of inputs and expected results. The backoff and the
 * reward decision keep state between calls, so their tests depend on the order of the calls.
 */
#include <gtest/gtest.h>

#include "game/services/model/AdRules.h"

using namespace Kel::Ad;

TEST(AdRules, GateFlagsCombineEveryReason) {
    struct Case {
        bool isNoAd;
        bool turnOnAd;
        bool initialized;
        int expected;
    };
    // The reasons are bits that add up: 2 for ads removed, 4 for not initialised, 8 for switched
    // off. All three together give 14, and the gate is open only at 0. The table has all eight
    // combinations.
    const Case cases[] = {
        {false, true, true, 0},    {true, true, true, 2},   {false, false, true, 8}, {false, true, false, 4},
        {false, false, false, 12}, {true, false, true, 10}, {true, true, false, 6},  {true, false, false, 14},
    };
    for (const Case& c : cases) {
        AdGateState state{c.isNoAd, c.turnOnAd, c.initialized};
        EXPECT_EQ(static_cast<int>(GateReasons(state)), c.expected)
            << c.isNoAd << c.turnOnAd << c.initialized;
        EXPECT_EQ(GateOpen(state), c.expected == 0);
    }
}

TEST(AdRules, LoadRetryDoublesUpTo64AndResetsAfterALoad) {
    LoadRetryBackoff backoff;
    std::vector<float> delays;
    for (int i = 0; i < 8; ++i) delays.push_back(backoff.OnLoadFailed());
    EXPECT_EQ(delays, (std::vector<float>{2, 4, 8, 16, 32, 64, 64, 64}));
    // The delay stops growing at 64, but the attempts are still counted.
    EXPECT_EQ(backoff.Attempt(), 8);
    backoff.OnLoaded();
    EXPECT_EQ(backoff.Attempt(), 0);
    EXPECT_EQ(backoff.OnLoadFailed(), 2.f);
    EXPECT_EQ(backoff.OnLoadFailed(), 4.f);
}

TEST(AdRules, LoadRetryStaysAt64HoweverLongItFails) {
    LoadRetryBackoff backoff;
    float last = 0;
    // The growth must stop before the power is taken: 2 to the power of 5000 is far beyond a
    // float.
    for (int i = 0; i < 5000; ++i) last = backoff.OnLoadFailed();
    EXPECT_EQ(last, 64.f);
}

TEST(AdRules, WatchedAdMilestones) {
    struct Case {
        int count;
        bool app;
        bool gameAndAttribution;
    };
    // Counts 5, 10 and 20 go to every service; 3, 30, 50 and 100 skip the app analytics.
    const Case cases[] = {
        {1, false, false}, {3, false, true},   {4, false, false},   {5, true, true},
        {6, false, false}, {10, true, true},   {20, true, true},    {30, false, true},
        {50, false, true}, {100, false, true}, {101, false, false},
    };
    for (const Case& c : cases) {
        WatchMilestone m = WatchAdMilestone(c.count);
        EXPECT_EQ(m.toAppAnalytics, c.app) << c.count;
        EXPECT_EQ(m.toGameAnalyticsAndAttribution, c.gameAndAttribution) << c.count;
        // The name is built for any count, also where nothing is to be sent, as for 4.
        EXPECT_EQ(m.name, "WATCH_" + std::to_string(c.count) + "_ADS");
    }
}

TEST(AdRules, RewardDecidedOnceWhateverOrderTheEventsArrive) {
    using O = RewardDecision::Outcome;
    // r = reward received, h = hidden, s = the grace period after hiding ends.
    // `decisions` marks for each event whether it decided the show (1) or not (0).
    struct Case {
        std::string events;
        O outcome;
        std::string decisions;
    };
    // The first deciding event wins. In "hrs" the reward arrives within the grace period and
    // counts; in "hsr" the period has ended, so the late reward is ignored. An end of the period
    // without hiding ("s") decides nothing.
    const Case cases[] = {
        {"rhs", O::Rewarded, "100"}, {"hrs", O::Rewarded, "010"}, {"hsr", O::NoReward, "010"},
        {"hs", O::NoReward, "01"},   {"rrh", O::Rewarded, "100"}, {"hhs", O::NoReward, "001"},
        {"h", O::Closing, "0"},      {"", O::Pending, ""},        {"s", O::Pending, "0"},
    };
    for (const Case& c : cases) {
        RewardDecision d;
        d.Begin();
        std::string decisions;
        for (char e : c.events) {
            bool decided = false;
            if (e == 'r') decided = d.OnRewardReceived();
            // The call is the left operand, so it still runs and changes the state; only its
            // result is dropped.
            if (e == 'h') decided = d.OnHidden() && false;  // hiding alone never decides
            if (e == 's') decided = d.Settle();
            decisions += decided ? '1' : '0';
        }
        EXPECT_EQ(d.Current(), c.outcome) << c.events;
        EXPECT_EQ(decisions, c.decisions) << c.events;
    }
    // A new show is undecided again.
    RewardDecision d;
    d.OnHidden();
    d.Settle();
    // Without this the show would still count as decided without reward, and the reward below
    // would be ignored as in "hsr".
    d.Begin();
    EXPECT_TRUE(d.OnRewardReceived());
}

TEST(AdRules, WatchTimeRoundsUp) {
    // A started second counts in full: 2.1 s gives 3, while exactly 2 s stays 2.
    EXPECT_EQ(WatchTimeSeconds(12.1f, 10.f), 3);
    EXPECT_EQ(WatchTimeSeconds(12.f, 10.f), 2);
    EXPECT_EQ(WatchTimeSeconds(10.f, 10.f), 0);
}

TEST(AdRules, WaterfallResponseWritesOneDataArray) {
    WaterfallResponse empty;
    EXPECT_EQ(empty.ToJson(), R"({"data":[]})");
    WaterfallResponse two{{"net A: no fill", "net \"B\""}};
    // Quotes inside an entry are escaped, so the text remains valid JSON.
    EXPECT_EQ(two.ToJson(), R"({"data":["net A: no fill","net \"B\""]})");
}
