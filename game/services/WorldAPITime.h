// The time from an HTTP time service that answers "/api/ip" with a JSON
// object holding `utc_datetime`. The request runs off the main thread.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/services/TimerCheckBase.h"
#include "platform/HttpGet.h"

// The time service's reply.
struct WorldTimeApiResponse {
    std::string utc_datetime;

    // None when the body is not JSON, not an object, or has no text `utc_datetime`.
    static std::optional<WorldTimeApiResponse> FromJson(const std::string& body);
};

class WorldAPITime : public TimerCheckBase {
public:
    using Callback = std::function<void(platform::NetTime)>;
    using TimerCheckBase::GetTime;

    // The service's address without the path; empty reads the installed time servers.
    std::string url;
    double timeoutSeconds = 0;  // 0: the installed timeout

    // Fetches the time; on success calls `callback` with it and logs
    // "Received time: ..."; on any failure logs "Failed to get time from
    // WorldTimeAPI" and does not call it. Start it with StartRoutine.
    engine::Routine GetTime(Callback callback);
    void RequestTime(Callback callback);

    // The time in a reply: none for a failed transfer, a status other than 2xx,
    // a malformed body or a date that does not parse.
    static std::optional<platform::NetTime> TimeOf(const platform::HttpResponse& response);

    void OnDestroy() override;

private:
    std::vector<std::unique_ptr<platform::HttpGet>> requests_;
};
