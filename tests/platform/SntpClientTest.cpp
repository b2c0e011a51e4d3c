// The network time client: the request it builds, the replies it reads (and
// refuses), the era after 2036, and whole exchanges with a time server on
// 127.0.0.1, answered through the main-thread queue.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/NetTime.h"
#include "platform/SntpClient.h"
#include "tests/platform/LoopbackServers.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

using platform::NtpPacket;

// Builds a server's reply byte by byte, most significant byte first: the echoed stamp in bytes 24
// to 31, the transmit seconds in 40 to 43 and the fraction in 44 to 47. The default first byte
// 0x1C is 00 011 100 in binary: leap indicator 0, version 3, mode 4 (server).
NtpPacket Reply(uint32_t seconds, uint32_t fraction, uint64_t originate, uint8_t first = 0x1C,
                uint8_t stratum = 2) {
    NtpPacket p{};
    p[0] = first;
    p[1] = stratum;
    for (int i = 0; i < 8; ++i) p[24 + i] = uint8_t(originate >> (56 - 8 * i));
    for (int i = 0; i < 4; ++i) p[40 + i] = uint8_t(seconds >> (24 - 8 * i));
    for (int i = 0; i < 4; ++i) p[44 + i] = uint8_t(fraction >> (24 - 8 * i));
    return p;
}

TEST(SntpClient, RequestIsFortyEightBytesWithVersionThreeClientModeAndTheStampToEcho) {
    const NtpPacket plain = platform::buildNtpRequest();
    EXPECT_EQ(plain.size(), 48u);
    // 27 is 00 011 011 in binary: leap indicator 0, version 3, mode 3 (client).
    EXPECT_EQ(plain[0], 27);
    for (size_t i = 1; i < plain.size(); ++i) EXPECT_EQ(plain[i], 0) << "byte " << i;

    const NtpPacket stamped = platform::buildNtpRequest(0x0102030405060708ull);
    EXPECT_EQ(stamped[0], 27);
    // The stamp goes out most significant byte first in the transmit field, so byte 40 is 1 and
    // byte 47 is 8. A server copies this field into the originate field of its reply, and that is
    // how a reply is matched to its request.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(stamped[40 + i], i + 1);
}

TEST(SntpClient, RepliesAreReadOrRefused) {
    constexpr uint64_t kStamp = 0xCAFEF00D12345678ull;
    struct Case {
        const char* name;
        NtpPacket packet;
        size_t size;
        std::optional<const char*> firstEra;  // none: refused
    };
    // The fraction counts in units of 1/2^32 s, so 0x80000000 gives 500 ms. It is cut to
    // milliseconds, not rounded: 0xFFFFFFFF stays at .999 and does not spill into the next second.
    // The last row carries first byte 27, client mode, and is refused even though its stamp
    // matches.
    const Case cases[] = {
        {"half a second past the epoch", Reply(0, 0x80000000u, kStamp), 48, "1900-01-01T00:00:00.500Z"},
        {"a 2026 reply", Reply(4007624823u, 0, kStamp), 48, "2026-12-30T13:07:03.000Z"},
        {"fraction just under one", Reply(5, 0xFFFFFFFFu, kStamp), 48, "1900-01-01T00:00:05.999Z"},
        {"47 bytes", Reply(0, 0, kStamp), 47, std::nullopt},
        {"no bytes", Reply(0, 0, kStamp), 0, std::nullopt},
        {"wrong originate", Reply(0, 0, kStamp ^ 1), 48, std::nullopt},
        {"a client's packet", Reply(0, 0, kStamp, 27), 48, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The buffer is 48 bytes long in every row; only the size passed in changes, so the parser
        // has to go by that size.
        const auto reply = platform::parseNtp(c.packet.data(), c.size, kStamp);
        ASSERT_EQ(reply.has_value(), c.firstEra.has_value());
        if (reply) {
            // NtpFirstEraTime counts straight from 1900. NtpToTime, used further down, would place
            // these small second counts after 2036.
            EXPECT_EQ(platform::FormatUtc(platform::NtpFirstEraTime(*reply)), *c.firstEra);
        }
    }
    const NtpPacket half = Reply(0, 0x80000000u, kStamp);
    EXPECT_EQ(platform::parseNtp(half.data(), 48, kStamp)->millisSince1900, 500u);
}

// Answers to this very request that hold no time to trust: each is refused with its reason, where
// reading them as a timestamp would give a date in 2036.
TEST(SntpClient, AnswersWithoutAUsableTimeAreRefusedWithTheirReason) {
    constexpr uint64_t kStamp = 0x0123456789ABCDEFull;
    constexpr uint32_t k2026 = 4007624823u;
    NtpPacket kissOfDeath = Reply(0, 0, kStamp, 0x1C, 0);
    // In a stratum 0 reply, bytes 12 to 15 hold a four-letter ASCII code, which the refusal text
    // has to repeat.
    kissOfDeath[12] = 'R', kissOfDeath[13] = 'A', kissOfDeath[14] = 'T', kissOfDeath[15] = 'E';
    struct Case {
        const char* name;
        NtpPacket packet;
        const char* why;  // nullptr: read
    };
    // The leap indicator is the top two bits of the first byte: 0xDC starts with 11 (3, clock not
    // synchronised) and 0x5C with 01 (1, still usable). Strata 15 and 16 sit on either side of the
    // limit. A transmit time counts as missing only when seconds and fraction are both 0; the
    // earlier test accepts 0 seconds with half a second of fraction.
    const Case cases[] = {
        {"kiss-of-death", kissOfDeath, "kiss-of-death RATE"},
        {"stratum 0 with a time", Reply(k2026, 0, kStamp, 0x1C, 0), "kiss-of-death"},
        {"leap indicator 3", Reply(k2026, 0, kStamp, 0xDC), "not synchronised"},
        {"stratum 16", Reply(k2026, 0, kStamp, 0x1C, 16), "not synchronised"},
        {"transmit time 0", Reply(0, 0, kStamp), "no transmit time"},
        {"leap indicator 1 (a leap second today)", Reply(k2026, 0, kStamp, 0x5C), nullptr},
        {"stratum 15", Reply(k2026, 0, kStamp, 0x1C, 15), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string refusal;
        const auto reply = platform::parseNtp(c.packet.data(), 48, kStamp, &refusal);
        if (c.why) {
            EXPECT_FALSE(reply.has_value());
            // Looks for part of the text only, so the reason may say more than the words listed.
            EXPECT_NE(refusal.find(c.why), std::string::npos) << refusal;
        } else {
            ASSERT_TRUE(reply.has_value()) << refusal;
            EXPECT_EQ(platform::FormatUtc(platform::NtpToTime(*reply)), "2026-12-30T13:07:03.000Z");
        }
    }
}

TEST(SntpClient, TimestampsWithTheTopBitClearBelongToTheEraAfter2036) {
    struct Case {
        uint32_t seconds;
        const char* utc;
    };
    // With the top bit set, seconds count from 1900, so 0x80000000 falls in 1968. With it clear,
    // 2^32 seconds are added, so 0 comes exactly one second after 0xFFFFFFFF and time runs on
    // without a gap.
    const Case cases[] = {
        {0x80000000u, "1968-01-20T03:14:08.000Z"},
        {0xFFFFFFFFu, "2036-02-07T06:28:15.000Z"},
        {0x00000000u, "2036-02-07T06:28:16.000Z"},
        {0x00000001u, "2036-02-07T06:28:17.000Z"},
    };
    for (const Case& c : cases) {
        platform::NtpReply reply;
        reply.seconds = c.seconds;
        EXPECT_EQ(platform::FormatUtc(platform::NtpToTime(reply)), c.utc) << c.seconds;
    }
}

// Starts a query against the responder and pumps the queue until the answer
// comes, for at most a few seconds of real time.
std::optional<platform::NtpResult> Query(int port, double timeout) {
    // The query is declared last and so destroyed first, while the queue and the answer its
    // callback writes to still exist.
    platform::testing::ManualQueue q;
    std::optional<platform::NtpResult> answer;
    platform::SntpQuery query;
    query.Start("127.0.0.1", port, timeout, q.queue, [&](const platform::NtpResult& r) { answer = r; });
    // Must stay above the longest timeout passed in, 3 s, or a query could be abandoned before it
    // reports its own failure.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!answer && std::chrono::steady_clock::now() < limit) {
        q.Frame(0.016);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return answer;
}

TEST(SntpClient, WholeExchangesWithALoopbackServer) {
    struct Case {
        nettest::NtpMode mode;
        bool ok;
        const char* why;
    };
    // A reply with the wrong stamp or from another port is ignored and does not fail the query, so
    // these cases end with the timeout's reason. A refusal that does carry the right stamp ends
    // the query at once.
    const Case cases[] = {
        {nettest::NtpMode::Good, true, ""},
        {nettest::NtpMode::Short, false, "shorter than 48"},
        {nettest::NtpMode::Silent, false, "no reply within the timeout"},
        {nettest::NtpMode::WrongOriginate, false, "no reply within the timeout"},
        {nettest::NtpMode::OtherPort, false, "no reply within the timeout"},
        // Refused at once, with the server's reason.
        {nettest::NtpMode::KissOfDeath, false, "kiss-of-death RATE"},
        {nettest::NtpMode::NotSynchronised, false, "not synchronised"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        nettest::NtpResponder server(c.mode, 0xEB000000u, 0x80000000u);
        // A reply has time to spare on a loaded machine; the silent failures wait out a short timeout.
        const bool answered =
            c.ok || c.mode == nettest::NtpMode::KissOfDeath || c.mode == nettest::NtpMode::NotSynchronised;
        const auto answer = Query(server.Port(), answered ? 3.0 : 0.4);
        ASSERT_TRUE(answer.has_value()) << "no answer within the bound";
        EXPECT_EQ(answer->ok, c.ok) << answer->error;
        // One request even when no usable reply comes: a query does not send again within its
        // timeout.
        EXPECT_EQ(server.Requests(), 1);
        EXPECT_EQ(server.LastRequest()[0], 27);
        if (c.ok) {
            EXPECT_EQ(platform::FormatUtc(answer->time), "2024-12-08T11:22:40.500Z");
        } else {
            // A failed result carries the earliest time, so callers must check ok before using it.
            EXPECT_EQ(answer->time, platform::MinNetTime());
            EXPECT_NE(answer->error.find(c.why), std::string::npos) << answer->error;
        }
    }
}

TEST(SntpClient, ACancelledOrDroppedQueryNeverCallsBack) {
    nettest::NtpResponder server(nettest::NtpMode::Good);
    platform::testing::ManualQueue q;
    int calls = 0;
    {
        platform::SntpQuery dropped;
        dropped.Start("127.0.0.1", server.Port(), 1.0, q.queue, [&](const platform::NtpResult&) { ++calls; });
    }  // gone at once, its exchange still running
    platform::SntpQuery cancelled;
    cancelled.Start("127.0.0.1", server.Port(), 1.0, q.queue, [&](const platform::NtpResult&) { ++calls; });
    cancelled.Cancel();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits until both requests have reached the server. Without this, zero calls could simply
    // mean that nothing had been sent yet.
    while (server.Requests() < 2 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Keeps pumping for at least 100 ms more, so that an answer wrongly left in the queue would
    // get its chance to run.
    for (int i = 0; i < 20; ++i) {
        q.Frame(0.016);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(server.Requests(), 2);
    EXPECT_EQ(calls, 0);
}

TEST(SntpClient, AnUnknownHostFailsWithoutWaitingForTheTimeout) {
    // Exchange returns its result directly, so no queue is needed. The .invalid domain is reserved
    // and never resolves, which makes the failure repeatable.
    const platform::NtpResult result = platform::SntpQuery::Exchange("no-such-host.invalid", 123, 0.5);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.time, platform::MinNetTime());
}

}  // namespace
