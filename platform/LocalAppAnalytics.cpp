/*
 * Turns dependency statuses into names and back, answers the dependency check with a status fixed
 * at construction, and appends events as JSON lines to a shared file. The check's callback runs on
 * a worker thread, so a receiver that needs the main thread has to move there itself.
 */
#include "platform/LocalAppAnalytics.h"

namespace platform {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only for a value outside the enumerators, for example one made by a cast.
    return "UnavailableOther";
}

DependencyStatus DependencyStatusFromName(const std::string& name) {
    // Relies on the enumerators running from 0 up to UnavailableOther without gaps; a status
    // placed after UnavailableOther would not be found. The match is exact, and an unknown name
    // gives UnavailableOther.
    for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
        auto status = static_cast<DependencyStatus>(i);
        if (name == DependencyStatusName(status)) return status;
    }
    return DependencyStatus::UnavailableOther;
}

LocalAppAnalytics::LocalAppAnalytics(std::shared_ptr<JsonLinesFile> file, DependencyStatus answer)
    : file_(std::move(file)), answer_(answer) {}

LocalAppAnalytics::~LocalAppAnalytics() {
    std::lock_guard lock(mutex_);
    // Destroying a std::thread that is still joinable ends the process, so the destructor waits
    // here until the callbacks have returned.
    for (auto& worker : workers_) {
        if (worker.joinable()) worker.join();
    }
}

void LocalAppAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onResult) {
    std::lock_guard lock(mutex_);
    // The answer and the callback are captured by value, so the worker reads no member of this
    // object.
    workers_.emplace_back([answer = answer_, onResult = std::move(onResult)] {
        if (onResult) onResult(answer);
    });
}

void LocalAppAnalytics::LogEvent(const std::string& name, const engine::OrderedJson& parameters) {
    engine::OrderedJson line = engine::OrderedJson::object();
    line["service"] = "app_analytics";
    line["time"] = WallClockSeconds();
    line["event"] = name;
    // Null parameters leave the key out, while an empty object is still written as {}.
    if (!parameters.is_null()) line["parameters"] = parameters;
    if (file_) file_->Append(line);
}

}  // namespace platform
