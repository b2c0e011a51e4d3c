// Small servers on 127.0.0.1 for the network tests, each on a port the system
// picks (bound to port 0): a time server over UDP that answers as it is told,
// and an HTTP server that serves one canned response to every request.
// Each runs on a thread of its own and stops when it goes.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

inline int BoundSocket(int type, uint16_t& port) {
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// How the time server answers a request.
enum class NtpMode {
    Good,             // a server reply echoing the request's transmit timestamp
    Short,            // 20 bytes
    Silent,           // nothing
    WrongOriginate,   // a full reply whose originate timestamp is not the request's
    OtherPort,        // a good reply, sent from another socket (another port)
    KissOfDeath,      // stratum 0 with the reason "RATE" in the reference id
    NotSynchronised,  // leap indicator 3
};

class NtpResponder {
public:
    explicit NtpResponder(NtpMode mode, uint32_t seconds = 0xEB000000u, uint32_t fraction = 0x80000000u)
        : mode_(mode), seconds_(seconds), fraction_(fraction) {
        fd_ = BoundSocket(SOCK_DGRAM, port_);
        other_ = BoundSocket(SOCK_DGRAM, otherPort_);
        thread_ = std::thread([this] { Run(); });
    }
    ~NtpResponder() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
        ::close(other_);
    }
    int Port() const { return port_; }
    int Requests() const { return requests_; }
    std::array<uint8_t, 48> LastRequest() const {
        std::lock_guard lock(mutex_);
        return last_;
    }

private:
    static void Put32(uint8_t* p, uint32_t v) {
        p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
    }
    void Run() {
        while (!stop_) {
            pollfd pfd{fd_, POLLIN, 0};
            if (::poll(&pfd, 1, 20) != 1) continue;
            uint8_t in[512];
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t got = ::recvfrom(fd_, in, sizeof in, 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (got < 48) continue;
            ++requests_;
            {
                std::lock_guard lock(mutex_);
                std::memcpy(last_.data(), in, 48);
            }
            uint8_t out[48] = {};
            out[0] = 0x1C;                      // leap 0, version 3, server mode
            out[1] = 2;                         // stratum
            std::memcpy(out + 24, in + 40, 8);  // originate := the request's transmit timestamp
            if (mode_ == NtpMode::WrongOriginate) out[31] ^= 0x5A;
            if (mode_ == NtpMode::KissOfDeath) {
                out[1] = 0;
                std::memcpy(out + 12, "RATE", 4);
            }
            if (mode_ == NtpMode::NotSynchronised) out[0] |= 0xC0;
            Put32(out + 40, seconds_);
            Put32(out + 44, fraction_);
            const auto* to = reinterpret_cast<sockaddr*>(&from);
            switch (mode_) {
                case NtpMode::Good:
                case NtpMode::WrongOriginate:
                case NtpMode::KissOfDeath:
                case NtpMode::NotSynchronised:
                    ::sendto(fd_, out, 48, 0, to, len);
                    break;
                case NtpMode::Short:
                    ::sendto(fd_, out, 20, 0, to, len);
                    break;
                case NtpMode::OtherPort:
                    ::sendto(other_, out, 48, 0, to, len);
                    break;
                case NtpMode::Silent:
                    break;
            }
        }
    }

    NtpMode mode_;
    uint32_t seconds_, fraction_;
    int fd_ = -1, other_ = -1;
    uint16_t port_ = 0, otherPort_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::array<uint8_t, 48> last_{};
    std::thread thread_;
};

// Serves `response` (status line, headers and body, written as given) to every
// connection, and remembers the request lines it read.
class HttpResponder {
public:
    // With holdSeconds, each connection is kept open that long after the response is written
    // (a server that stalls mid-body when the response promises more than it holds).
    explicit HttpResponder(std::string response, double holdSeconds = 0)
        : response_(std::move(response)), holdSeconds_(holdSeconds) {
        fd_ = BoundSocket(SOCK_STREAM, port_);
        ::listen(fd_, 8);
        thread_ = std::thread([this] { Run(); });
    }
    ~HttpResponder() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> RequestLines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

    static std::string Reply(int status, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
               "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void Run() {
        while (!stop_) {
            pollfd pfd{fd_, POLLIN, 0};
            if (::poll(&pfd, 1, 20) != 1) continue;
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buf[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd cp{client, POLLIN, 0};
                if (::poll(&cp, 1, 1000) != 1) break;
                const ssize_t got = ::recv(client, buf, sizeof buf, 0);
                if (got <= 0) break;
                request.append(buf, static_cast<size_t>(got));
            }
            {
                std::lock_guard lock(mutex_);
                lines_.push_back(request.substr(0, request.find("\r\n")));
            }
            ::send(client, response_.data(), response_.size(), MSG_NOSIGNAL);
            const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(holdSeconds_);
            while (!stop_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::shutdown(client, SHUT_RDWR);
            ::close(client);
        }
    }

    std::string response_;
    double holdSeconds_ = 0;
    int fd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::thread thread_;
};

}  // namespace nettest
