#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/Harness.h"
#include "tests/engine/core/Probe.h"

using namespace engine;
using coretest::Journal;

namespace {

class DelayedCallTest : public ::testing::Test {
protected:
    Journal journal;
    Harness harness;
};

TEST_F(DelayedCallTest, CallsDueInTheSameFrameRunInTheOrderTheyWereMade) {
    auto& owner = GameObject::Create("Owner").AddComponent<Behaviour>();
    // Longer delays made first, all due by the same frame.
    owner.Invoke([&] { journal.Add("a 0.05"); }, 0.05f);
    owner.Invoke([&] { journal.Add("b 0.01"); }, 0.01f, true);
    DelayCall(0.f, [&] { journal.Add("c 0"); });
    owner.Invoke([&] { journal.Add("d 0.02"); }, 0.02f);
    harness.Step(0.1f);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a 0.05", "b 0.01", "c 0", "d 0.02"}));
}

TEST_F(DelayedCallTest, ACallNeverRunsInTheFrameItWasMade) {
    int runs = 0;
    auto& owner = GameObject::Create("Owner").AddComponent<Behaviour>();
    struct Chain : Behaviour {
        int* runs;
        void Update() override {
            if (Time::frameCount() == 2) Invoke([this] { ++*runs; }, 0.f);
        }
    };
    owner.gameObject().AddComponent<Chain>().runs = &runs;
    harness.Step();
    harness.Step();
    EXPECT_EQ(runs, 0);
    harness.Step();
    EXPECT_EQ(runs, 1);
}

struct ClockCase {
    const char* name;
    bool realtime;
    float timeScale;
    float runSeconds;
    bool expectRun;
};

class DelayedCallClockTest : public DelayedCallTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(DelayedCallClockTest, DelayFollowsItsClock) {
    const ClockCase& c = GetParam();
    bool ran = false;
    Time::SetTimeScale(c.timeScale);
    DelayCall(
        0.3f, [&] { ran = true; }, c.realtime);
    harness.RunFor(c.runSeconds);
    EXPECT_EQ(ran, c.expectRun);
}

INSTANTIATE_TEST_SUITE_P(Clocks, DelayedCallClockTest,
                         ::testing::Values(ClockCase{"GameTime", false, 1.f, 0.3f, true},
                                           ClockCase{"GameTimeEarly", false, 1.f, 0.25f, false},
                                           ClockCase{"GameTimePaused", false, 0.f, 3.f, false},
                                           ClockCase{"RealTimePaused", true, 0.f, 0.3f, true},
                                           ClockCase{"RealTimeEarly", true, 0.f, 0.25f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DelayedCallTest, OwnerDestroyedOrCancelledCallsNeverRunButDeactivationKeepsThem) {
    auto& doomed = GameObject::Create("Doomed").AddComponent<Behaviour>();
    auto& cancelled = GameObject::Create("Cancelled").AddComponent<Behaviour>();
    auto& sleeping = GameObject::Create("Sleeping").AddComponent<Behaviour>();
    doomed.Invoke([&] { journal.Add("doomed"); }, 0.1f);
    cancelled.Invoke([&] { journal.Add("cancelled"); }, 0.1f);
    auto handle = DelayCall(0.1f, [&] { journal.Add("handle"); });
    sleeping.Invoke([&] { journal.Add("sleeping"); }, 0.1f);
    EXPECT_TRUE(cancelled.IsInvoking());

    Destroy(doomed.gameObject());
    cancelled.CancelInvokes();
    handle.Cancel();
    sleeping.gameObject().SetActive(false);
    EXPECT_FALSE(cancelled.IsInvoking());
    harness.RunFor(0.2f);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"sleeping"}));
    EXPECT_FALSE(handle.IsPending());
}

TEST_F(DelayedCallTest, ACallCancellingALaterOneOfTheSameFrameWins) {
    DelayedCallHandle second;
    DelayCall(0.f, [&] {
        journal.Add("first");
        second.Cancel();
    });
    second = DelayCall(0.f, [&] { journal.Add("second"); });
    harness.Step();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"first"}));
}

TEST_F(DelayedCallTest, AFailingCallIsLoggedAndTheRestRun) {
    LogCapture log;
    DelayCall(0.f, [] { throw std::runtime_error("bad call"); });
    DelayCall(0.f, [&] { journal.Add("after"); });
    harness.Step();
    EXPECT_TRUE(log.Contains("failed: bad call", LogLevel::Error));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"after"}));
}

TEST_F(DelayedCallTest, DestroyWithADelayWaitsGameTime) {
    Ref<GameObject> go(GameObject::Create("Later"));
    Destroy(go, 0.5f);
    harness.RunFor(0.45f);
    EXPECT_TRUE(go);
    harness.RunFor(0.1f);
    EXPECT_FALSE(go);
}

}  // namespace
