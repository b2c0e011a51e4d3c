/*
 * Asks an HTTP service for the current time without blocking the game. RequestTime starts GetTime
 * as a routine, which sends the request, sleeps until the reply or a deadline arrives, and passes
 * the reply through TimeOf and FromJson before calling the callback. Running requests are held in
 * requests_, so OnDestroy can cancel those that are still open.
 */
#include "game/services/WorldAPITime.h"

#include <chrono>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "platform/DeviceServices.h"
#include "platform/Services.h"

std::optional<WorldTimeApiResponse> WorldTimeApiResponse::FromJson(const std::string& body) {
    // The last argument turns exceptions off: a malformed body gives a discarded value, which the
    // next line tests.
    const auto json = engine::Json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto it = json.find("utc_datetime");
    if (it == json.end() || !it->is_string()) return std::nullopt;
    return WorldTimeApiResponse{it->get<std::string>()};
}

std::optional<platform::NetTime> WorldAPITime::TimeOf(const platform::HttpResponse& response) {
    if (!response.Ok()) return std::nullopt;
    const auto reply = WorldTimeApiResponse::FromJson(response.body);
    if (!reply) return std::nullopt;
    return platform::ParseIsoDateTime(reply->utc_datetime);
}

engine::Routine WorldAPITime::GetTime(Callback callback) {
    const platform::TimeServers& servers = platform::DeviceServices::Current().timeServers;
    // Trailing slashes are dropped below so the path joins with exactly one: "host//" becomes
    // "host/api/ip".
    std::string base = url.empty() ? servers.timeApiUrl : url;
    while (!base.empty() && base.back() == '/') base.pop_back();
    const double timeout = timeoutSeconds > 0 ? timeoutSeconds : servers.timeoutSeconds;

    struct Answer {
        bool done = false;
        platform::HttpResponse response;
    };
    // Shared with the completion handler, because a reply may come after the deadline, when this
    // routine has already finished.
    auto answer = std::make_shared<Answer>();
    requests_.push_back(std::make_unique<platform::HttpGet>());
    platform::HttpGet* request = requests_.back().get();
    request->Start(base + "/api/ip", timeout, platform::Services::Queue(),
                   [answer](const platform::HttpResponse& response) {
                       answer->done = true;
                       answer->response = response;
                   });
    using Clock = std::chrono::steady_clock;
    // A quarter second beyond the request's own timeout lets its own failure report arrive first:
    // a timeout of 5 waits at most about 5.25 seconds.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(timeout + 0.25));
    auto wait = engine::WaitUntil([answer, deadline] { return answer->done || Clock::now() >= deadline; });
    co_await wait;

    const std::optional<platform::NetTime> time =
        answer->done ? TimeOf(answer->response) : std::optional<platform::NetTime>{};
    // Matched by pointer, not index, since other calls may add or remove entries during the wait.
    if (answer->done) {
        // Release the finished request; one still running stays until this component goes.
        std::erase_if(requests_, [request](const auto& r) { return r.get() == request; });
    }
    if (!time) {
        engine::Log::Error("Failed to get time from WorldTimeAPI");
        co_return;
    }
    engine::Log::Info("Received time: " + platform::FormatUtc(*time));
    if (callback) callback(*time);
}

void WorldAPITime::RequestTime(Callback callback) {
    StartRoutine(GetTime(std::move(callback)), "GetTime");
}

void WorldAPITime::OnDestroy() {
    for (auto& request : requests_) request->Cancel();
    requests_.clear();
}
