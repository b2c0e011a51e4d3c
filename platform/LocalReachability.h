// Reachability as services.json sets it: what the system's routing table says
// (a default route on an interface other than loopback; nothing is sent), always
// online, always offline, a small TCP probe, or the first word of a file
// ("online" / "offline") that a developer edits while the game runs. Looking
// happens on a thread of its own; the main thread only reads the cached answer.
#pragma once
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/NetworkReachability.h"

namespace platform {

struct ReachabilitySettings {
    std::string source = "system";  // "system", "probe", "online", "offline", "file"
    std::string host = "1.1.1.1";
    int port = 443;
    double intervalSeconds = 3.0;
    double timeoutSeconds = 2.0;
    std::filesystem::path file;  // for "file"
};

class LocalReachability : public NetworkReachability {
public:
    explicit LocalReachability(ReachabilitySettings settings);
    ~LocalReachability() override;
    LocalReachability(const LocalReachability&) = delete;
    LocalReachability& operator=(const LocalReachability&) = delete;

    bool IsInternetReachable() const override { return reachable_.load(std::memory_order_relaxed); }

    // One look at the source, on the calling thread.
    static bool Look(const ReachabilitySettings& settings);
    // A TCP connection to host:port opens within the timeout.
    static bool Probe(const std::string& host, int port, double timeoutSeconds);
    // "offline" as the file's first word is offline; anything else, or no file, is online.
    static bool ReadFile(const std::filesystem::path& file);
    // The system's routing tables (/proc/net/route and /proc/net/ipv6_route) hold a usable
    // default route; where neither table can be read, the device counts as online.
    static bool SystemRoute();
    // One look at the text of those two tables: a default route that is up, not a reject
    // route, and not on loopback.
    static bool HasDefaultRoute(std::string_view ipv4Table, std::string_view ipv6Table);

private:
    void Run();

    ReachabilitySettings settings_;
    std::atomic<bool> reachable_{true};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace platform
