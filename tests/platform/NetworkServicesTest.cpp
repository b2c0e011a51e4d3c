// The HTTP fetch and the reachability sources of the local network stand-ins,
// against servers on 127.0.0.1; and the settings that choose them.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "engine/base/Json.h"
#include "platform/HttpGet.h"
#include "platform/LocalReachability.h"
#include "platform/NetTime.h"
#include "platform/ServiceSettings.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/platform/LoopbackServers.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

TEST(HttpGet, FetchesThroughTheQueueAndReportsStatusAndBody) {
    nettest::HttpResponder server(nettest::HttpResponder::Reply(200, R"({"a":1})"));
    platform::testing::ManualQueue q;
    std::optional<platform::HttpResponse> answer;
    // Declared after q and answer so that it is destroyed first: the callback writes to answer by
    // reference, and both must outlive the request.
    platform::HttpGet get;
    get.Start(server.Url() + "/api/ip", 2.0, q.queue, [&](const platform::HttpResponse& r) { answer = r; });
    // Two clocks run here. The queue sees 16 ms per frame from its manual clock, while this limit
    // counts real time, because the exchange with the server takes real time. The answer can only
    // arrive inside Frame, which pumps the queue on this thread.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!answer && std::chrono::steady_clock::now() < limit) {
        q.Frame(0.016);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->Ok());
    EXPECT_EQ(answer->body, R"({"a":1})");
    // Exactly one request line also shows that a successful fetch is not repeated; the assert
    // keeps the index below within bounds.
    ASSERT_EQ(server.RequestLines().size(), 1u);
    EXPECT_EQ(server.RequestLines()[0], "GET /api/ip HTTP/1.1");

    // A 500 is still a completed exchange: transferred is true and the status is kept, and only
    // Ok() turns false. Callers that need to tell a server error from a network failure depend on
    // that difference.
    nettest::HttpResponder failing(nettest::HttpResponder::Reply(500, "{}"));
    const platform::HttpResponse error = platform::HttpGet::Fetch(failing.Url() + "/api/ip", 2.0);
    EXPECT_TRUE(error.transferred);
    EXPECT_EQ(error.status, 500);
    EXPECT_FALSE(error.Ok());
}

TEST(HttpGet, ARefusedConnectionFailsWithItsReason) {
    // BoundSocket gets port 0 and hands back the port it was given. The descriptor stays open
    // until the fetch is over, so no other program can take the port and answer there.
    uint16_t port = 0;
    const int fd = nettest::BoundSocket(SOCK_STREAM, port);  // bound, never listening
    const platform::HttpResponse r =
        platform::HttpGet::Fetch("http://127.0.0.1:" + std::to_string(port) + "/api/ip", 2.0);
    ::close(fd);
    EXPECT_FALSE(r.transferred);
    EXPECT_FALSE(r.error.empty());
}

// The answer is outside input: a body over 1 MiB is refused, not kept, and a server that stops
// sending mid-body ends the transfer at its time limit instead of holding the worker.
TEST(HttpGet, AnOversizedBodyFailsAndAStalledTransferEndsAtItsTimeLimit) {
    // 1u << 20 is 1,048,576 bytes, exactly the limit. This body must arrive whole, and the next
    // one, a single byte longer, must fail, so the two together pin the limit as inclusive.
    const std::string full(1u << 20, 'x');
    nettest::HttpResponder exact(nettest::HttpResponder::Reply(200, full));
    const platform::HttpResponse fits = platform::HttpGet::Fetch(exact.Url() + "/api/ip", 5.0);
    EXPECT_TRUE(fits.Ok()) << fits.error;
    EXPECT_EQ(fits.body.size(), full.size());

    nettest::HttpResponder over(nettest::HttpResponder::Reply(200, full + "x"));
    const platform::HttpResponse cut = platform::HttpGet::Fetch(over.Url() + "/api/ip", 5.0);
    EXPECT_FALSE(cut.transferred);
    EXPECT_FALSE(cut.Ok());
    // What had arrived before the limit was passed is dropped too, so a caller never sees a
    // truncated body.
    EXPECT_TRUE(cut.body.empty());
    EXPECT_FALSE(cut.error.empty());

    // Promises 100 bytes, sends 10, then holds the connection open for 30 s.
    const std::string stalled =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"a\":1234}";
    // The ten bytes sent are complete JSON by themselves. If the partial body were kept, it would
    // parse like a proper answer, which is why the body has to be empty after the timeout.
    nettest::HttpResponder slow(stalled, 30.0);
    const platform::HttpResponse late = platform::HttpGet::Fetch(slow.Url() + "/api/ip", 0.5);
    EXPECT_FALSE(late.transferred);
    EXPECT_TRUE(late.body.empty());
    // The error is libcurl's own text for a timeout. Comparing it shows that the transfer ended at
    // its 0.5 s limit and not for some other reason, such as a closed connection.
    EXPECT_EQ(late.error, curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
}

// Each text is parsed and then formatted in UTC, so one comparison covers the date, the zone shift
// and the milliseconds.
TEST(NetTime, IsoDatesAreReadWithTheirZoneOrRefused) {
    struct Case {
        const char* text;
        const char* utc;  // nullptr: refused
    };
    // A zone offset is subtracted to reach UTC: 15:07:03 at +02:00 becomes 13:07:03, and
    // 08:07:03.5 at -0500 becomes 13:07:03.500. A text without a zone is read as UTC. Impossible
    // dates such as 30 February are refused, not rolled over into March, and so are hour 24, a
    // missing seconds part and anything left after the zone.
    const Case cases[] = {
        {"2026-12-30T13:07:03.123456+00:00", "2026-12-30T13:07:03.123Z"},
        {"2026-12-30T13:07:03Z", "2026-12-30T13:07:03.000Z"},
        {"2026-12-30T15:07:03+02:00", "2026-12-30T13:07:03.000Z"},
        {"2026-12-30T08:07:03.5-0500", "2026-12-30T13:07:03.500Z"},
        {"2024-02-29T00:00:00", "2024-02-29T00:00:00.000Z"},
        {"2026-02-30T00:00:00Z", nullptr},
        {"2026-13-01T00:00:00Z", nullptr},
        {"2026-12-30T24:00:00Z", nullptr},
        {"2026-12-30 13:07", nullptr},
        {"2026-12-30T13:07:03+25:00", nullptr},
        {"2026-12-30T13:07:03Zjunk", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto t = platform::ParseIsoDateTime(c.text);
        // This must stop the test on a mismatch: with c.utc null, the comparison below would have
        // no text to compare with.
        ASSERT_EQ(t.has_value(), c.utc != nullptr) << c.text;
        if (t) {
            EXPECT_EQ(platform::FormatUtc(*t), c.utc) << c.text;
        }
    }
    // The earliest time is in year 1, and the year is still written with four digits.
    EXPECT_EQ(platform::FormatUtc(platform::MinNetTime()), "0001-01-01T00:00:00.000Z");
}

TEST(LocalReachability, EachSourceGivesItsAnswer) {
    platform::testing::TempFolder folder;
    uint16_t listening = 0, closed = 0;
    // Nobody calls accept on this socket. The kernel completes connections into the listen
    // backlog, and that is enough for a probe's connect to succeed.
    const int server = nettest::BoundSocket(SOCK_STREAM, listening);
    ::listen(server, 4);
    const int unused = nettest::BoundSocket(SOCK_STREAM, closed);  // bound, not listening: refused

    struct Case {
        const char* source;
        const char* file;  // nullptr: no file
        int port;
        bool reachable;
    };
    // The port matters only to the probe rows; the others leave it at 0. For the file source, a
    // trailing newline after "offline" does not matter, and a missing file counts as online.
    const Case cases[] = {
        {"online", nullptr, 0, true},      {"offline", nullptr, 0, false},
        {"file", "offline\n", 0, false},   {"file", "online", 0, true},
        {"file", nullptr, 0, true},        {"probe", nullptr, listening, true},
        {"probe", nullptr, closed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + (c.file ? c.file : "-") + " " + std::to_string(c.port));
        // Clears what the previous row wrote; otherwise the row with no file would read the old
        // "online" and prove nothing about a missing one.
        std::filesystem::remove(folder.path / "reachability.txt");
        if (c.file) folder.Write("reachability.txt", c.file);
        platform::ReachabilitySettings s;
        s.source = c.source;
        s.host = "127.0.0.1";
        s.port = c.port;
        s.timeoutSeconds = 1.0;
        // Far longer than a row takes, so the cached object below must be right on its first call
        // and cannot be rescued by a later look.
        s.intervalSeconds = 60.0;
        s.file = folder.path / "reachability.txt";
        EXPECT_EQ(platform::LocalReachability::Look(s), c.reachable);
        platform::LocalReachability cached(s);
        EXPECT_EQ(cached.IsInternetReachable(), c.reachable);
    }
    ::close(server);
    ::close(unused);
}

// The default source asks the routing tables and sends nothing: a default route that is up, off
// loopback and not a reject route means online.
TEST(LocalReachability, TheSystemSourceReadsTheDefaultRoute) {
    // Tables in the layout of Linux's /proc/net/route and /proc/net/ipv6_route. They are passed in
    // as text, so the result does not depend on the routes of the machine running the test.
    const std::string v4Head = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const std::string v4Default = "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    // Differs from v4Default only in the flags, 0002 instead of 0003. The lowest bit means the
    // route is up, so that bit alone has to change the answer.
    const std::string v4Down = "eth0\t00000000\t0100A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n";
    // Up, but its destination and mask are not zero, so it reaches one subnet only and is no
    // default route.
    const std::string v4Subnet = "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    const std::string v4Loopback = "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n";
    // An IPv6 address is written as 32 hex digits. All zeros with prefix length 00 is the default
    // destination.
    const std::string zero32(32, '0');
    const std::string v6Default = zero32 + " 00 " + zero32 + " 00 fe800000000000000000000000000001 00000400 00000001 00000000 00000003     eth0\n";
    const std::string v6Reject = zero32 + " 00 " + zero32 + " 00 " + zero32 + " ffffffff 00000001 00000000 00200200       lo\n";
    // The flags 00200201 hold the up bit (1) and the reject bit (200), and the device is not
    // loopback. Only the check of the reject bit can refuse this line, whereas v6Reject would also
    // fail for its device and for not being up.
    const std::string v6RejectOffLo = zero32 + " 00 " + zero32 + " 00 " + zero32 + " ffffffff 00000001 00000000 00200201     eth0\n";
    struct Case {
        const char* name;
        std::string v4, v6;
        bool online;
    };
    // In "ipv6 default only" the reject line comes first, so the search has to go on past a
    // default route it cannot use.
    const Case cases[] = {
        {"ipv4 default", v4Head + v4Subnet + v4Default, "", true},
        {"ipv6 default only", v4Head + v4Subnet, v6Reject + v6Default, true},
        {"route down", v4Head + v4Down, "", false},
        {"subnet only", v4Head + v4Subnet, v6Reject, false},
        {"loopback default", v4Head + v4Loopback, "", false},
        {"reject route", v4Head, v6RejectOffLo, false},
        {"empty tables", "", "", false},
        {"garbage", "x y z\n\n\t\n", "zz 00 q", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::LocalReachability::HasDefaultRoute(c.v4, c.v6), c.online);
    }
    // The default is held in two structs, and both have to name the same source.
    EXPECT_EQ(platform::ReachabilitySettings{}.source, "system");
    EXPECT_EQ(platform::ServiceSettings{}.reachabilitySource, "system");
}

// A FIFO where reachability.txt should be is not waited on: the device counts as online.
TEST(LocalReachability, AFifoInPlaceOfTheFileIsNotWaitedOn) {
    platform::testing::TempFolder folder;
    const std::filesystem::path file = folder.path / "reachability.txt";
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here. The read runs in a child process so that a hang costs at most 20 s and shows up
    // as an empty answer.
    const auto answer = store_test::RunInChildWithin(20.0, [&] {
        return std::string(platform::LocalReachability::ReadFile(file) ? "online" : "offline");
    });
    ASSERT_TRUE(answer.has_value()) << "the FIFO held the look";
    EXPECT_EQ(*answer, "online");
}

TEST(LocalReachability, TheFileIsReadAgainOffTheMainThread) {
    platform::testing::TempFolder folder;
    folder.Write("reachability.txt", "online");
    platform::ReachabilitySettings s;
    s.source = "file";
    s.file = folder.path / "reachability.txt";
    s.intervalSeconds = 0.05;
    platform::LocalReachability cached(s);
    EXPECT_TRUE(cached.IsInternetReachable());
    folder.Write("reachability.txt", "offline");
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The change may show only after a later look, so the call is repeated. With a 0.05 s
    // interval, the 5 s limit leaves room for many looks even on a slow machine.
    while (cached.IsInternetReachable() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(cached.IsInternetReachable());
}

TEST(ServiceSettings, StoreAudioAdAndNetworkSettingsAreReadAndChecked) {
    const auto s = platform::ServiceSettings::FromJson(engine::Json::parse(R"({
        "appUpdate": { "available": true, "immediateAllowed": true, "error": "" },
        "review": { "error": "quota" },
        "audioAd": { "apiKey": "k", "adSeconds": 4, "regulation": "gdpr", "fillDelay": -3 },
        "network": { "ntpHost": "time.example", "ntpPort": 70000, "timeApiUrl": "http://t.example",
                     "timeout": 2, "reachability": "file", "reachabilityHost": "10.0.0.1",
                     "reachabilityPort": 53, "reachabilityInterval": 0.5 }
    })"));
    EXPECT_TRUE(s.updateAvailable);
    EXPECT_TRUE(s.immediateUpdateAllowed);
    EXPECT_EQ(s.reviewError, "quota");
    EXPECT_EQ(s.audioAdApiKey, "k");
    EXPECT_EQ(s.audioAdSeconds, 4.0);
    EXPECT_EQ(s.audioAdRegulation, "gdpr");
    EXPECT_EQ(s.audioAdFillDelaySeconds, 0.0);  // clamped
    EXPECT_EQ(s.ntpHost, "time.example");
    EXPECT_EQ(s.ntpPort, 65535);  // clamped
    EXPECT_EQ(s.timeApiUrl, "http://t.example");
    EXPECT_EQ(s.networkTimeoutSeconds, 2.0);
    EXPECT_EQ(s.reachabilitySource, "file");
    EXPECT_EQ(s.reachabilityPort, 53);

    // Out-of-range numbers above are moved to the nearest bound: -3 to 0 and 70000 to 65535. A
    // wrong type or an unknown word has no nearest value, so it leaves the default in place.
    const auto bad = platform::ServiceSettings::FromJson(
        engine::Json::parse(R"({"network": {"reachability": "sometimes", "ntpHost": 5},
                                "audioAd": {"regulation": "lgpd"}})"));
    // Compared with a fresh object instead of literals, so changing a default does not break this
    // test.
    const platform::ServiceSettings defaults;
    EXPECT_EQ(bad.reachabilitySource, defaults.reachabilitySource);
    EXPECT_EQ(bad.ntpHost, defaults.ntpHost);
    EXPECT_EQ(bad.audioAdRegulation, defaults.audioAdRegulation);
}

}  // namespace
