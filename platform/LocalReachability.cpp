/*
 * Decides whether the device counts as online and keeps that answer fresh. The constructor takes
 * the first look on the calling thread and, unless the source is fixed to online or offline,
 * starts a worker that looks again after each interval. Look picks the method by the source
 * string, and the result goes into the atomic reachable_, which is read without the mutex. The
 * mutex and condition variable guard stopping_, so the destructor can wake the worker out of its
 * wait and join it.
 */
#include "platform/LocalReachability.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RegularFile.h"

namespace platform {

LocalReachability::LocalReachability(ReachabilitySettings settings) : settings_(std::move(settings)) {
    if (settings_.source == "offline") {
        reachable_ = false;
    } else if (settings_.source == "online") {
        reachable_ = true;
    } else {
        // The first answer before the first frame reads it; after that the thread keeps it fresh.
        reachable_ = Look(settings_);
        // The worker reads settings_ without the lock, which holds only while nothing writes to it
        // after construction.
        worker_ = std::thread([this] { Run(); });
    }
    engine::Log::Info(std::string("Network reachability (") + settings_.source +
                      "): " + (reachable_ ? "online" : "offline"));
}

LocalReachability::~LocalReachability() {
    {
        // Set under the mutex, or the worker could check stopping_, miss the notify and sleep
        // through a whole interval.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The fixed sources start no thread, so there may be nothing to join. A look already under way
    // is finished first.
    if (worker_.joinable()) worker_.join();
}

void LocalReachability::Run() {
    const auto interval = std::chrono::duration<double>(settings_.intervalSeconds);
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Gives true when stopping and false when the interval has run out. The lock ends with
            // this block, so a slow look does not hold up the destructor.
            if (wake_.wait_for(lock, interval, [this] { return stopping_; })) return;
        }
        const bool now = Look(settings_);
        // exchange stores the new answer and returns the old one, so a line is logged only on a
        // change.
        if (reachable_.exchange(now) != now) {
            engine::Log::Info(std::string("Network reachability: ") + (now ? "online" : "offline"));
        }
    }
}

bool LocalReachability::Look(const ReachabilitySettings& settings) {
    if (settings.source == "offline") return false;
    if (settings.source == "online") return true;
    if (settings.source == "file") return ReadFile(settings.file);
    if (settings.source == "probe") return Probe(settings.host, settings.port, settings.timeoutSeconds);
    // "system" lands here, and so does any name not matched above.
    return SystemRoute();
}

bool LocalReachability::ReadFile(const std::filesystem::path& file) {
    // Read without waiting: a FIFO in its place must not hold the reachability thread.
    const engine::FileRead read = engine::ReadRegularFile(file, 4096);
    if (!read.Ok()) return true;
    std::istringstream in(read.text);
    std::string word;
    if (!(in >> word)) return true;
    // The match is exact: "Offline" counts as online.
    return word != "offline";
}

namespace {

constexpr unsigned long kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned long kRouteReject = 0x0200;  // RTF_REJECT

// Splits at runs of blanks and tabs, so no field is empty. The views point into the caller's text
// and must not outlive it.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Sixteen digits fill 64 bits, so longer text is refused. "1F" gives 1 * 16 + 15 = 31. Use value
// only after true, since a bad digit leaves it partly built.
bool Hex(std::string_view text, unsigned long& value) {
    if (text.empty() || text.size() > 16) return false;
    value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        value = value * 16 + static_cast<unsigned long>(digit);
    }
    return true;
}

// Empty text is refused, so a missing value does not pass for zero.
bool AllZero(std::string_view text) {
    return !text.empty() && text.find_first_not_of('0') == std::string_view::npos;
}

template <typename Line>
void ForEachLine(std::string_view text, Line&& line) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a newline end is npos and substr takes the rest, so an unfinished last line is
        // visited too.
        line(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

bool LocalReachability::HasDefaultRoute(std::string_view ipv4Table, std::string_view ipv6Table) {
    bool found = false;
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the first line names the columns.
    ForEachLine(ipv4Table, [&](std::string_view line) {
        const auto f = Fields(line);
        unsigned long flags = 0;
        // A default route has both destination and mask zero. The title line drops out here, as
        // "Destination" is not all zeros. Flags "0003" pass the next test, while "0203" has the
        // reject bit and does not.
        if (f.size() < 8 || f[0] == "lo" || !AllZero(f[1]) || !AllZero(f[7]) || !Hex(f[3], flags)) return;
        if ((flags & kRouteUp) && !(flags & kRouteReject)) found = true;
    });
    // Destination PrefixLength Source SourcePrefix NextHop Metric RefCnt Use Flags Iface.
    ForEachLine(ipv6Table, [&](std::string_view line) {
        const auto f = Fields(line);
        unsigned long flags = 0;
        // The prefix length must be zero too: a zero destination with length "80" is a single
        // address, not a default route.
        if (f.size() < 10 || f[9] == "lo" || !AllZero(f[0]) || !AllZero(f[1]) || !Hex(f[8], flags)) return;
        if ((flags & kRouteUp) && !(flags & kRouteReject)) found = true;
    });
    return found;
}

bool LocalReachability::SystemRoute() {
    // The tables are small; the bound keeps a strange file from being read without end.
    const engine::FileRead v4 = engine::ReadRegularFile("/proc/net/route", size_t{1} << 20);
    const engine::FileRead v6 = engine::ReadRegularFile("/proc/net/ipv6_route", size_t{1} << 20);
    if (!v4.Ok() && !v6.Ok()) return true;
    return HasDefaultRoute(v4.text, v6.text);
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
    // Non-blocking, so connect returns at once and the poll below can limit the wait.
    const int fd =
        ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
    if (fd < 0) return false;
    bool ok = false;
    if (::connect(fd, found->ai_addr, found->ai_addrlen) == 0) {
        ok = true;
    } else if (errno == EINPROGRESS) {
        pollfd pfd{fd, POLLOUT, 0};
        // poll takes milliseconds: 2.0 seconds become 2000. A timeout returns 0 and leaves ok
        // false.
        if (::poll(&pfd, 1, static_cast<int>(timeoutSeconds * 1000.0)) == 1) {
            int err = 0;
            socklen_t len = sizeof err;
            // A refused connection also wakes the poll, so SO_ERROR tells whether it really
            // opened.
            ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace platform
