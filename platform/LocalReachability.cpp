#include "platform/LocalReachability.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>

#include "engine/base/Log.h"

namespace platform {

LocalReachability::LocalReachability(ReachabilitySettings settings) : settings_(std::move(settings)) {
    if (settings_.source == "offline") {
        reachable_ = false;
    } else if (settings_.source == "online") {
        reachable_ = true;
    } else {
        // The first answer before the first frame reads it; after that the thread keeps it fresh.
        reachable_ = Look(settings_);
        worker_ = std::thread([this] { Run(); });
    }
    engine::Log::Info(std::string("Network reachability (") + settings_.source +
                      "): " + (reachable_ ? "online" : "offline"));
}

LocalReachability::~LocalReachability() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void LocalReachability::Run() {
    const auto interval = std::chrono::duration<double>(settings_.intervalSeconds);
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (wake_.wait_for(lock, interval, [this] { return stopping_; })) return;
        }
        const bool now = Look(settings_);
        if (reachable_.exchange(now) != now) {
            engine::Log::Info(std::string("Network reachability: ") + (now ? "online" : "offline"));
        }
    }
}

bool LocalReachability::Look(const ReachabilitySettings& settings) {
    if (settings.source == "offline") return false;
    if (settings.source == "online") return true;
    if (settings.source == "file") return ReadFile(settings.file);
    return Probe(settings.host, settings.port, settings.timeoutSeconds);
}

bool LocalReachability::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string word;
    if (!(in >> word)) return true;
    return word != "offline";
}

bool LocalReachability::Probe(const std::string& host, int port, double timeoutSeconds) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        return false;
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> list(found, ::freeaddrinfo);
    const int fd =
        ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
    if (fd < 0) return false;
    bool ok = false;
    if (::connect(fd, found->ai_addr, found->ai_addrlen) == 0) {
        ok = true;
    } else if (errno == EINPROGRESS) {
        pollfd pfd{fd, POLLOUT, 0};
        if (::poll(&pfd, 1, static_cast<int>(timeoutSeconds * 1000.0)) == 1) {
            int err = 0;
            socklen_t len = sizeof err;
            ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace platform
