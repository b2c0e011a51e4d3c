// Recording fakes of the three analytics outlets for tests. Every event is
// kept as one JSON record in `events`, in the order it was sent.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/AppAnalyticsService.h"
#include "platform/AttributionService.h"
#include "platform/GameAnalyticsService.h"

namespace platform {

// Splits what it records in two: sent events go to events as JSON, while setup calls go to calls
// as text. The order between an event and a setup call is therefore not kept.
class FakeGameAnalytics : public GameAnalyticsService {
public:
    std::vector<engine::OrderedJson> events;
    std::vector<std::string> calls;
    // Filled directly by the test; a key missing here makes the getter return the caller's
    // default.
    std::map<std::string, std::string> remote;
    // Stays false after Initialize. Only RaiseUpdated or the test itself turns it on.
    bool remoteReady = false;

    void SetEnabledManualSessionHandling(bool enabled) override;
    void Initialize() override { calls.push_back("Initialize"); }
    void NewDesignEvent(const std::string& eventId, const engine::OrderedJson& fields) override;
    void NewProgressionEvent(GAProgressionStatus status, const std::vector<std::string>& levels,
                             std::optional<int> score) override;
    void NewResourceEvent(GAResourceFlow flow, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId) override;
    void NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName,
                    const std::string& adUnitId) override;
    std::string GetRemoteConfigsValueAsString(const std::string& key,
                                              const std::string& defaultValue) const override;
    bool IsRemoteConfigsReady() const override { return remoteReady; }
    // The mediation service is ignored and no handler is attached, so firing ad events on it adds
    // nothing to events here.
    void SubscribeAdImpressions(AdMediationService&) override { calls.push_back("SubscribeAdImpressions"); }

    // Raises the "updated" notification as the service would.
    void RaiseUpdated() {
        // Set before the notification, so a listener that asks IsRemoteConfigsReady from its
        // handler gets true. Fill remote before this call if listeners read values there.
        remoteReady = true;
        RaiseRemoteConfigsUpdated();
    }
    // The ids of the design events, in order.
    std::vector<std::string> DesignIds() const;
};

// Never answers a dependency check on its own, which lets a test send events while the check is
// still open. LogEvent records them regardless of any check or its status.
class FakeAppAnalytics : public AppAnalyticsService {
public:
    std::vector<engine::OrderedJson> events;
    // Callbacks not yet answered, oldest first. Anything they capture must still be alive when
    // AnswerCheck runs them.
    std::vector<std::function<void(DependencyStatus)>> pendingChecks;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onResult) override {
        pendingChecks.push_back(std::move(onResult));
    }
    void LogEvent(const std::string& name, const engine::OrderedJson& parameters) override;
    bool AnswerCheck(DependencyStatus status);
    std::vector<std::string> Names() const;
};

// Keeps ordinary events and ad revenue in one list, so tests can check their relative order.
class FakeAttribution : public AttributionService {
public:
    std::vector<engine::OrderedJson> events;
    void TrackEvent(const std::string& name, const engine::OrderedJson& parameters) override;
    void TrackAdRevenue(const AdRevenueRecord& record) override;
    std::vector<std::string> Names() const;
};

}  // namespace platform
