#include "platform/SntpClient.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <random>

namespace platform {
namespace {

uint32_t ReadBE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint64_t ReadBE64(const uint8_t* p) {
    return (uint64_t(ReadBE32(p)) << 32) | ReadBE32(p + 4);
}

// Seconds from 1 January 1900 to 1 January 1970.
constexpr int64_t kNtpToUnixSeconds = 2208988800LL;

class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

uint64_t RandomStamp() {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    uint64_t v = 0;
    while (v == 0) v = rng();  // zero would read as "no originate" on some servers
    return v;
}

}  // namespace

NtpPacket buildNtpRequest(uint64_t transmitTimestamp) {
    NtpPacket packet{};
    packet[0] = 27;  // 00 011 011: leap indicator 0, version 3, mode 3 (client)
    for (int i = 0; i < 8; ++i) packet[40 + i] = static_cast<uint8_t>(transmitTimestamp >> (56 - 8 * i));
    return packet;
}

std::optional<NtpReply> parseNtp(const uint8_t* data, size_t size, uint64_t expectedOriginate,
                                 std::string* refusal) {
    if (data == nullptr || size < kNtpPacketSize) return std::nullopt;
    const int mode = data[0] & 0x7;
    if (mode != 4 && mode != 5) return std::nullopt;  // server or broadcast
    if (ReadBE64(data + 24) != expectedOriginate) return std::nullopt;
    NtpReply reply;
    reply.seconds = ReadBE32(data + 40);
    reply.fraction = ReadBE32(data + 44);
    // These replies answer this request but hold no time to trust; read as a
    // timestamp they would give a date in 2036.
    const int leap = data[0] >> 6;
    const int stratum = data[1];
    std::string why;
    if (stratum == 0) {
        // The reference id then holds the server's four-letter reason (RATE, DENY, ...).
        std::string code;
        for (int i = 12; i < 16; ++i)
            if (data[i] >= 0x20 && data[i] < 0x7f) code += static_cast<char>(data[i]);
        why = "the server refused the request (kiss-of-death" + (code.empty() ? "" : " " + code) + ")";
    } else if (leap == 3 || stratum >= 16) {
        why = "the server's clock is not synchronised";
    } else if (reply.seconds == 0 && reply.fraction == 0) {
        why = "the reply carries no transmit time";
    }
    if (!why.empty()) {
        if (refusal) *refusal = std::move(why);
        return std::nullopt;
    }
    reply.millisSince1900 = uint64_t(reply.seconds) * 1000u + ((uint64_t(reply.fraction) * 1000u) >> 32);
    return reply;
}

NetTime NtpFirstEraTime(const NtpReply& reply) {
    using namespace std::chrono;
    const uint64_t millis = uint64_t(reply.seconds) * 1000u + ((uint64_t(reply.fraction) * 1000u) >> 32);
    return NetTime(milliseconds(static_cast<int64_t>(millis) - kNtpToUnixSeconds * 1000));
}

NetTime NtpToTime(const NtpReply& reply) {
    using namespace std::chrono;
    NetTime t = NtpFirstEraTime(reply);
    if ((reply.seconds & 0x80000000u) == 0) t += seconds(int64_t(1) << 32);
    return t;
}

NtpResult SntpQuery::Exchange(const std::string& host, int port, double timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(timeoutSeconds));
    NtpResult result;

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0 || !found) {
        result.error = "can not resolve " + host + ": " + ::gai_strerror(rc);
        return result;
    }
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> list(found, ::freeaddrinfo);

    Socket sock(::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol));
    if (sock.fd() < 0) {
        result.error = std::string("socket: ") + std::strerror(errno);
        return result;
    }
    // A connected socket only hears from the server's own address and port.
    if (::connect(sock.fd(), found->ai_addr, found->ai_addrlen) != 0) {
        result.error = std::string("connect: ") + std::strerror(errno);
        return result;
    }
    const uint64_t stamp = RandomStamp();
    const NtpPacket request = buildNtpRequest(stamp);
    if (::send(sock.fd(), request.data(), request.size(), 0) != static_cast<ssize_t>(request.size())) {
        result.error = std::string("send: ") + std::strerror(errno);
        return result;
    }
    uint8_t buffer[512];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            result.error = "no reply within the timeout";
            return result;
        }
        pollfd pfd{sock.fd(), POLLIN, 0};
        const int ready = ::poll(&pfd, 1, static_cast<int>(left));
        if (ready < 0) {
            if (errno == EINTR) continue;
            result.error = std::string("poll: ") + std::strerror(errno);
            return result;
        }
        if (ready == 0) continue;  // the deadline check above ends the wait
        const ssize_t got = ::recv(sock.fd(), buffer, sizeof buffer, 0);
        if (got < 0) {
            // A refused port shows as an error on a connected socket.
            result.error = std::string("recv: ") + std::strerror(errno);
            return result;
        }
        if (static_cast<size_t>(got) < kNtpPacketSize) {
            result.error = "reply of " + std::to_string(got) + " bytes, shorter than 48";
            return result;
        }
        std::string refusal;
        if (auto reply = parseNtp(buffer, static_cast<size_t>(got), stamp, &refusal)) {
            result.ok = true;
            result.time = NtpToTime(*reply);
            return result;
        }
        if (!refusal.empty()) {
            // The server answered this request, and its answer is final.
            result.error = refusal;
            return result;
        }
        // Not an answer to this request (a stale or forged datagram): keep waiting.
    }
}

void SntpQuery::Start(std::string host, int port, double timeoutSeconds, MainThreadQueue& queue,
                      Callback callback) {
    Cancel();
    auto shared = std::make_shared<Shared>();
    shared_ = shared;
    // The worker is detached: it never outlives its owner's interest, because
    // it posts only under the lock while the owner has not cancelled, and the
    // owner cancels under the same lock before it (or the queue) goes.
    std::thread([host = std::move(host), port, timeoutSeconds, &queue, shared,
                 callback = std::move(callback)]() mutable {
        NtpResult result = Exchange(host, port, timeoutSeconds);
        std::lock_guard lock(shared->mutex);
        if (shared->cancelled) return;
        queue.Post([shared, callback = std::move(callback), result = std::move(result)] {
            if (!shared->Cancelled() && callback) callback(result);
        });
    }).detach();
}

void SntpQuery::Cancel() {
    if (!shared_) return;
    std::lock_guard lock(shared_->mutex);
    shared_->cancelled = true;
}

SntpQuery::~SntpQuery() {
    Cancel();
}

}  // namespace platform
