// The network time components and the connectivity watch in a headless engine:
// real exchanges with servers on 127.0.0.1, waited for in real time with a bound.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/EventHub.h"
#include "game/services/NTPTime.h"
#include "game/services/NetworkChecker.h"
#include "game/services/WorldAPITime.h"
#include "platform/DeviceServices.h"
#include "platform/fakes/FakeDeviceServices.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/platform/LoopbackServers.h"

namespace {

// Servers answer in real time while the engine moves only when stepped, so a test that waits for a
// reply has to do both in turns.
class NetworkTime : public services_test::ServicesFixture {
protected:
    // Steps frames (sleeping a little between them) until `done` or the real-time bound.
    bool FramesUntil(const std::function<bool()>& done, double boundSeconds = 5.0) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
        // The condition is tested before the clock, so a result that is already there counts even
        // when the bound has just run out.
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};

TEST_F(NetworkTime, NtpAnswersWithTheServersTimeOrTheMinimumDateWithinTheTimeoutEvenWhenPaused) {
    struct Case {
        nettest::NtpMode mode;
        bool ok;
    };
    // Only the good reply gives a time. The other two modes must both end at the timeout, with the
    // minimum date and exactly one error line.
    for (const Case c : {Case{nettest::NtpMode::Good, true}, Case{nettest::NtpMode::Silent, false},
                         Case{nettest::NtpMode::Short, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // NTP counts seconds from 1900: 0xEB000000 is 3942645760, and less the 2208988800 seconds
        // up to 1970 this is 1733656960, which is 2024-12-08 11:22:40 UTC. The fraction 0x80000000
        // out of 2^32 is one half, hence the .500 expected below.
        nettest::NtpResponder server(c.mode, 0xEB000000u, 0x80000000u);
        NTPTime& ntp = Make<NTPTime>([&](NTPTime& t) {
            t.ntpServer = "127.0.0.1";
            t.port = server.Port();
            t.timeoutSeconds = c.ok ? 3.0 : 0.3;  // room to spare for the good reply
        });
        engine::LogCapture log;
        engine::Time::SetTimeScale(0.f);  // the no-internet panel's pause must not stall the wait
        std::optional<platform::NetTime> answer;
        ntp.RequestNetworkTime([&](platform::NetTime t) { answer = t; });
        // The request is pending as soon as it is made and must be gone once the callback has run,
        // whether it brought a time or the minimum date.
        EXPECT_EQ(ntp.Pending(), 1);
        ASSERT_TRUE(FramesUntil([&] { return answer.has_value(); }));
        // The time scale is static engine state, so it is put back before the next case.
        engine::Time::SetTimeScale(1.f);
        EXPECT_EQ(ntp.Pending(), 0);
        if (c.ok) {
            EXPECT_EQ(platform::FormatUtc(*answer), "2024-12-08T11:22:40.500Z");
            EXPECT_EQ(log.Count("Failed to get network time"), 0);
        } else {
            EXPECT_EQ(*answer, platform::MinNetTime());
            EXPECT_EQ(
                log.Count("Failed to get network time within the timeout period.", engine::LogLevel::Error),
                1);
        }
        // Each case has its own component and server. The component is destroyed and a frame
        // stepped while its server still exists.
        engine::Destroy(ntp.gameObject());
        harness.Step();
    }
}

TEST_F(NetworkTime, HttpTimeCallsBackOnlyForAGoodReply) {
    struct Case {
        const char* name;
        std::string response;
        const char* utc;  // nullptr: no callback, an error line
    };
    // Each bad row breaks at a different stage: the JSON parse, the top-level type, the field
    // type, the calendar (30 February) and the HTTP status. The last one carries a valid body, so
    // the status alone must refuse it.
    const Case cases[] = {
        {"good", nettest::HttpResponder::Reply(200, R"({"utc_datetime":"2026-12-30T13:07:03.123456+00:00"})"),
         "2026-12-30T13:07:03.123Z"},
        {"malformed JSON", nettest::HttpResponder::Reply(200, R"({"utc_datetime":)"), nullptr},
        {"not an object", nettest::HttpResponder::Reply(200, R"(["2026-12-30T13:07:03Z"])"), nullptr},
        {"no text date", nettest::HttpResponder::Reply(200, R"({"utc_datetime":12})"), nullptr},
        {"bad date", nettest::HttpResponder::Reply(200, R"({"utc_datetime":"2026-02-30T10:00:00Z"})"),
         nullptr},
        {"server error", nettest::HttpResponder::Reply(500, R"({"utc_datetime":"2026-12-30T13:07:03Z"})"),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nettest::HttpResponder server(c.response);
        WorldAPITime& world = Make<WorldAPITime>([&](WorldAPITime& w) {
            // Only the base address is set here; the component adds "api/ip" itself, as the
            // request line checked below shows.
            w.url = server.Url() + "/";
            w.timeoutSeconds = 2.0;
        });
        engine::LogCapture log;
        std::optional<platform::NetTime> answer;
        world.RequestTime([&](platform::NetTime t) { answer = t; });
        // A failed request never calls back, so the error line is the second way to end the wait.
        ASSERT_TRUE(FramesUntil(
            [&] { return answer.has_value() || log.Contains("Failed to get time from WorldTimeAPI"); }));
        // One call makes one request, also after a failure: nothing is retried.
        ASSERT_EQ(server.RequestLines().size(), 1u);
        EXPECT_EQ(server.RequestLines()[0], "GET /api/ip HTTP/1.1");
        if (c.utc) {
            ASSERT_TRUE(answer.has_value());
            // The reply has microseconds, and the time keeps milliseconds: 03.123456 becomes
            // 03.123.
            EXPECT_EQ(platform::FormatUtc(*answer), c.utc);
            EXPECT_TRUE(log.Contains("Received time: 2026-12-30T13:07:03.123Z"));
        } else {
            EXPECT_FALSE(answer.has_value());
            EXPECT_TRUE(log.Contains("Failed to get time from WorldTimeAPI", engine::LogLevel::Error));
        }
        engine::Destroy(world.gameObject());
        harness.Step();
    }
}

// Counts the panel's subscriptions and the events it hears.
class PanelProbe : public engine::Behaviour, public INetworkErrorPanel {
public:
    void RegisterEvent() override {
        ++registrations;
        // A zero token means not subscribed yet. Registering again adds no second listener, so one
        // raised event counts as one error.
        if (token == 0)
            token = EventHub::AddListener(EventId::ShowNetworkError, [this](const std::any&) { ++errors; });
    }
    void OnDestroy() override {
        // The listener captures this object, so it must be removed before the object goes.
        if (token) EventHub::RemoveListener(EventId::ShowNetworkError, token);
    }
    int registrations = 0;
    int errors = 0;
    engine::EventToken token = 0;
};

TEST_F(NetworkTime, TheWatchRaisesTheErrorEverySecondOfRealTimeWhileOfflineAndRunsOnce) {
    EventHub::Clear();
    platform::FakeReachability reach;
    reach.reachable = false;
    PanelProbe& panel = Make<PanelProbe>({}, "Panel");
    // Both watches get the same reachability and panel, so an extra routine would show up in the
    // same error count.
    auto wire = [&](NetworkChecker& c) {
        c.reachability = &reach;
        c._networkCheckerHub = engine::Ref<INetworkErrorPanel>::FromControl(&panel, panel.Control());
    };
    Make<NetworkChecker>(wire, "Checker");
    harness.Step();
    EXPECT_EQ(panel.registrations, 1);
    EXPECT_EQ(panel.errors, 1) << "the first check runs at start";

    engine::Time::SetTimeScale(0.f);
    // With game time stopped, the checks at 1 s and 2 s of real time add two errors to the first:
    // 1 + 2 = 3.
    harness.RunFor(2.05f, 0.05f);
    EXPECT_EQ(panel.errors, 3);

    // A second watch (a scene built again) starts no second routine.
    Make<NetworkChecker>(wire, "Checker2");
    // One more second brings one more error. A second routine would have added its own check at
    // start and made the count higher.
    harness.RunFor(1.0f, 0.05f);
    EXPECT_EQ(panel.errors, 4);

    // Once the network is back the routine raises nothing, so the count stays at 4.
    reach.reachable = true;
    harness.RunFor(2.0f, 0.05f);
    EXPECT_EQ(panel.errors, 4);
    engine::Time::SetTimeScale(1.f);
    EventHub::Clear();
}

}  // namespace
