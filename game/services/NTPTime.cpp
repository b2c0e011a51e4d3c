/*
 * Runs one time query per request and turns its answer, or the lack of one, into a single
 * callback. The component owns the query objects, while the routine and the query's completion
 * handler share a small answer record. The routine polls that record until it is filled or a
 * deadline passes, then reports the time or the minimum time.
 */
#include "game/services/NTPTime.h"

#include <chrono>

#include "engine/base/Log.h"
#include "platform/DeviceServices.h"
#include "platform/Services.h"

engine::Routine NTPTime::GetNetworkTimeAsync(Callback callback) {
    const platform::TimeServers& servers = platform::DeviceServices::Current().timeServers;
    const std::string host = ntpServer.empty() ? servers.ntpHost : ntpServer;
    const int serverPort = port > 0 ? port : servers.ntpPort;
    const double timeout = timeoutSeconds > 0 ? timeoutSeconds : servers.timeoutSeconds;

    struct Answer {
        bool done = false;
        platform::NtpResult result;
    };
    // Shared rather than local, because a reply can still arrive after the routine has given up at
    // the deadline and ended.
    auto answer = std::make_shared<Answer>();
    queries_.push_back(std::make_unique<platform::SntpQuery>());
    platform::SntpQuery* query = queries_.back().get();
    ++pending_;
    query->Start(host, serverPort, timeout, platform::Services::Queue(),
                 [answer](const platform::NtpResult& result) {
                     answer->done = true;
                     answer->result = result;
                 });

    // The worker answers within the timeout; the steady-clock bound also
    // covers a name lookup that hangs, which no socket timeout reaches.
    using Clock = std::chrono::steady_clock;
    // A timeout of 5 s gives a deadline 5.25 s from now, so the query's own timeout normally
    // reports first, with its error text.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(timeout + 0.25));
    auto wait = engine::WaitUntil([answer, deadline] { return answer->done || Clock::now() >= deadline; });
    co_await wait;
    --pending_;
    // A finished query's thread has ended; one still running stays until this component goes.
    if (answer->done) std::erase_if(queries_, [query](const auto& q) { return q.get() == query; });

    if (!answer->done || !answer->result.ok) {
        engine::Log::Error("Failed to get network time within the timeout period.");
        // The error text exists only when the query answered; after a missed deadline there is
        // none to log.
        if (answer->done) engine::Log::Info("Network time from " + host + ": " + answer->result.error);
        if (callback) callback(platform::MinNetTime());
        co_return;
    }
    engine::Log::Info("Network time: " + platform::FormatLocal(answer->result.time));
    if (callback) callback(answer->result.time);
}

void NTPTime::RequestNetworkTime(Callback callback) {
    StartRoutine(GetNetworkTimeAsync(std::move(callback)), "GetNetworkTimeAsync");
}

void NTPTime::OnDestroy() {
    // Every query is told to stop before the first one is destroyed.
    for (auto& query : queries_) query->Cancel();
    queries_.clear();
}
