// The app analytics service: named events with parameters, behind a
// dependency check that may answer on another thread.
#pragma once
#include <functional>
#include <string>

#include "engine/base/Json.h"

namespace platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);
DependencyStatus DependencyStatusFromName(const std::string& name);  // unknown names give UnavailableOther

class AppAnalyticsService {
public:
    // The service's predefined event and parameter names.
    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kEventLevelEnd = "level_end";
    static constexpr const char* kParameterLevelName = "level_name";
    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kParameterSuccess = "success";
    static constexpr const char* kParameterValue = "value";
    static constexpr const char* kParameterCurrency = "currency";

    virtual ~AppAnalyticsService() = default;
    // onResult may run on another thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onResult) = 0;
    // parameters: a JSON object (in order), or null for none.
    virtual void LogEvent(const std::string& name, const engine::OrderedJson& parameters) = 0;
};

}  // namespace platform
