/*
 * Turns game events into named log calls on the app analytics service. InitSingleton asks the
 * service to check its dependencies, and the answer sets isReady, the flag that LogNamed consults
 * through ReadyService before it sends anything. The tracking methods are static and need no
 * controller instance, only that flag and an installed service. Nothing is queued, so an event
 * logged before the answer arrives is lost rather than sent later.
 */
#include "game/services/FirebaseAnalyticController.h"

#include "engine/base/Log.h"
#include "platform/Services.h"

namespace {

// The service is looked up on each call instead of being stored, so events go to whichever one is
// installed at that moment. Null means either not confirmed yet or not installed.
platform::AppAnalyticsService* ReadyService() {
    if (!FirebaseAnalyticController::isReady.load()) return nullptr;
    return platform::Services::Current().appAnalytics;
}

// An event without parameters passes null here, not an empty object.
void LogNamed(const std::string& name, const engine::OrderedJson& parameters = nullptr) {
    if (auto* service = ReadyService()) service->LogEvent(name, parameters);
}

}  // namespace

void FirebaseAnalyticController::InitSingleton() {
    if (setUpRan_) return;
    // Set before the service is looked up, so a launch without a service is not tried again
    // either. The flag is static, so a second controller instance does not start a second check.
    setUpRan_ = true;
    if (isReady.load()) return;
    auto* service = platform::Services::Current().appAnalytics;
    if (service == nullptr) {
        engine::Log::Warning("No app analytics service; its events are dropped");
        return;
    }
    platform::MainThreadQueue* queue = &platform::Services::Queue();
    // The callback captures the queue's address and not this, so the answer may arrive after the
    // controller is gone; the flag it writes is static.
    service->CheckAndFixDependenciesAsync([queue](platform::DependencyStatus status) {
        // This may run on another thread: it writes the flag and hands the log line to the main thread.
        const bool available = status == platform::DependencyStatus::Available;
        isReady.store(available);
        if (!available) {
            const std::string line =
                std::string("can not fix dependency with status: ") + platform::DependencyStatusName(status);
            queue->Post([line] { engine::Log::Error(line); });
        }
    });
}

// Both flags are static and outlive an instance. Unless both are cleared, the next InitSingleton
// returns before it asks the service.
void FirebaseAnalyticController::ResetForTests() {
    isReady.store(false);
    setUpRan_ = false;
}

void FirebaseAnalyticController::TrackingLevelStart(const std::string& level, const std::string& levelMode) {
    LogNamed(platform::AppAnalyticsService::kEventLevelStart,
             {{platform::AppAnalyticsService::kParameterLevelName, level}, {"level_mode", levelMode}});
}

void FirebaseAnalyticController::TrackingLevelEnd(const std::string& level, const std::string& levelMode,
                                                  const std::string& success) {
    LogNamed(platform::AppAnalyticsService::kEventLevelEnd,
             {{platform::AppAnalyticsService::kParameterLevelName, level},
              {"level_mode", levelMode},
              {platform::AppAnalyticsService::kParameterSuccess, success}});
}

// The two unnamed arguments, revenue precision and placement, are accepted but not sent. Revenue
// goes out as a number, with the currency fixed to USD.
void FirebaseAnalyticController::TrackingAdRevenue(double revenue, const std::string& adUnitId,
                                                   const std::string& adFormat, const std::string&,
                                                   const std::string& networkName, const std::string&) {
    LogNamed("ad_impression", {{"ad_platform", "AppLovin"},
                               {"ad_source", networkName},
                               {"ad_unit_name", adUnitId},
                               {"ad_format", adFormat},
                               {"value", revenue},
                               {"currency", "USD"}});
}

// The count is part of the event name, so each milestone is an event of its own: 5 gives
// WATCH_5_ADS.
void FirebaseAnalyticController::TrackingWatchAds(int count) {
    LogNamed("WATCH_" + std::to_string(count) + "_ADS");
}

void FirebaseAnalyticController::TrackingIAPLite() {
    // The plain purchase event goes out even before the service is confirmed.
    if (auto* service = platform::Services::Current().appAnalytics) service->LogEvent("iap_sdk", nullptr);
}

// Uses the same event name as TrackingIAPLite, but adds the purchase details and waits for
// isReady. The value is sent as the text it was given, not as a number.
void FirebaseAnalyticController::TrackingIAP(const std::string& level, const std::string& levelMode,
                                             const std::string& value, const std::string& currency) {
    LogNamed("iap_sdk", {{platform::AppAnalyticsService::kParameterLevel, level},
                         {"level_mode", levelMode},
                         {platform::AppAnalyticsService::kParameterValue, value},
                         {platform::AppAnalyticsService::kParameterCurrency, currency}});
}

void FirebaseAnalyticController::TrackingMissionEnd(const std::string& mission) {
    LogNamed("mission_success", {{"mission", mission}});
}

// Here the caller's text is the event name itself, sent without parameters.
void FirebaseAnalyticController::TrackWatchAdsTime(const std::string& name) {
    LogNamed(name);
}
void FirebaseAnalyticController::TrackFinishLevel(const std::string& name) {
    LogNamed(name);
}
void FirebaseAnalyticController::TrackingCreateBlock(const std::string& name) {
    LogNamed(name);
}
