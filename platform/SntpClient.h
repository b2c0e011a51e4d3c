// A simple network time client: one request, one reply, over UDP. The query
// runs on a thread of its own and hands its answer to the main thread through
// a MainThreadQueue, so a frame never waits on the network.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/MainThreadQueue.h"
#include "platform/NetTime.h"

namespace platform {

inline constexpr size_t kNtpPacketSize = 48;
using NtpPacket = std::array<uint8_t, kNtpPacketSize>;

// The 48-byte client request: byte 0 = 27 (no leap warning, version 3, client
// mode), every other byte zero except the transmit timestamp (bytes 40 to 47),
// which the server copies back as the reply's originate timestamp.
NtpPacket buildNtpRequest(uint64_t transmitTimestamp = 0);

struct NtpReply {
    uint32_t seconds = 0;   // transmit timestamp, whole seconds of its era
    uint32_t fraction = 0;  // transmit timestamp, 1/2^32 s
    // Milliseconds since 1 January 1900 00:00:00 UTC read as the first era:
    // seconds * 1000 + (fraction * 1000) >> 32, in 64-bit unsigned arithmetic.
    uint64_t millisSince1900 = 0;
};

// Reads a server's reply: none when it is shorter than 48 bytes, is not a
// server's answer, or its originate timestamp is not `expectedOriginate`.
// An answer to this request that carries no usable time is refused as well,
// and `refusal` (when given) says why: a kiss-of-death (stratum 0), a server
// that is not synchronised (leap indicator 3, or stratum 16 and up), or a
// transmit timestamp of zero.
std::optional<NtpReply> parseNtp(const uint8_t* data, size_t size, uint64_t expectedOriginate,
                                 std::string* refusal = nullptr);

// The instant of a reply's transmit timestamp. Timestamps wrap every 2^32
// seconds; a value with its top bit clear is taken as the era that starts on
// 7 February 2036 06:28:16 UTC, so replies keep reading right after the wrap.
NetTime NtpToTime(const NtpReply& reply);
// The first-era reading, as parseNtp counts it (1 January 1900 plus the milliseconds).
NetTime NtpFirstEraTime(const NtpReply& reply);

struct NtpResult {
    bool ok = false;
    NetTime time = MinNetTime();
    std::string error;  // why it failed, for the log
};

// One query in flight. The answer (ok, or the reason it failed) is posted to
// the queue once, within `timeoutSeconds` of steady time from Start. Going
// away (or Cancel) never waits for the thread: the answer is dropped instead.
// The queue must outlive this object.
class SntpQuery {
public:
    using Callback = std::function<void(const NtpResult&)>;

    SntpQuery() = default;
    ~SntpQuery();
    SntpQuery(const SntpQuery&) = delete;
    SntpQuery& operator=(const SntpQuery&) = delete;

    void Start(std::string host, int port, double timeoutSeconds, MainThreadQueue& queue, Callback callback);
    // The callback is not called any more (its owner is going away).
    void Cancel();

    // Runs the exchange on the calling thread; for the worker and for tests.
    static NtpResult Exchange(const std::string& host, int port, double timeoutSeconds);

private:
    struct Shared {
        std::mutex mutex;
        bool cancelled = false;
        bool Cancelled() {
            std::lock_guard lock(mutex);
            return cancelled;
        }
    };
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform
