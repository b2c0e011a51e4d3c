/*
 * Turns ad results into events and routes them to up to three services. Load latency and load
 * failures go to attribution only, revenue to attribution and Firebase, and watch time to game
 * analytics. Milestones are routed by the flags that the ad rules return for the count. The class
 * holds no state, so its methods depend on no earlier call.
 */
#include "game/services/AdRevenueReporter.h"

#include "engine/base/Log.h"
#include "game/services/AnalyticsEventSender.h"
#include "game/services/FirebaseAnalyticController.h"
#include "game/services/model/AdRules.h"
#include "platform/Services.h"

namespace {

// Looked up on each call instead of being cached, so an event goes to the service installed at
// that moment. The result may be null, and each caller tests it before use.
platform::AttributionService* Attribution() {
    return platform::Services::Current().attribution;
}

}  // namespace

void AdRevenueReporter::TrackAdLoadedLatency(const platform::AdInfo& info) {
    if (auto* attribution = Attribution()) {
        // Numbers are turned into text with std::to_string, so each field of this event is a
        // string, the latency in milliseconds included.
        attribution->TrackEvent("loaded_latency",
                                {{"ad_unit_id", info.adUnitIdentifier},
                                 {"ad_type", info.adFormat},
                                 {"network_name", info.networkName},
                                 {"placement", info.placement},
                                 {"network_placement", info.networkPlacement},
                                 {"latency", std::to_string(info.waterfall.latencyMillis)}});
    }
}

void AdRevenueReporter::TrackAdLoadFailedLatency(const std::string& adUnitId, const std::string& adKindLabel,
                                                 const platform::AdErrorInfo& error) {
    // The per-network answers are wrapped in a WaterfallResponse only for its ToJson, which packs
    // the whole list into the single error_detail field below.
    Kel::Ad::WaterfallResponse response;
    response.data = error.waterfall.networkResponses;
    if (auto* attribution = Attribution()) {
        // A failed load has no AdInfo to read from, so the unit id and the ad kind come from the
        // caller.
        attribution->TrackEvent("load_failed_latency",
                                {{"ad_unit_id", adUnitId},
                                 {"ad_type", adKindLabel},
                                 {"latency", std::to_string(error.waterfall.latencyMillis)},
                                 {"error_massage", error.message},
                                 {"error_code", std::to_string(error.code)},
                                 {"error_detail", response.ToJson()}});
    }
}

// Shared path of the two public revenue methods, which differ only in the platform label. That
// label reaches the attribution record alone; the Firebase call does not carry it.
void AdRevenueReporter::TrackRevenueOf(const char* adPlatform, double revenue, const std::string& adUnitId,
                                       const std::string& adFormat, const std::string& revenuePrecision,
                                       const std::string& networkName, const std::string& placement) {
    if (auto* attribution = Attribution()) {
        platform::AdRevenueRecord record;
        record.adPlatform = adPlatform;
        record.currency = "USD";
        record.revenue = revenue;
        record.parameters = {{"ad_unit_id", adUnitId},
                             {"ad_type", adFormat},
                             {"ad_precision", revenuePrecision},
                             {"ad_mediation_platform", networkName},
                             {"ad_placement_name", placement}};
        attribution->TrackAdRevenue(record);
    }
    // Stands outside the attribution test, so Firebase is told of the revenue even when no
    // attribution service is installed.
    FirebaseAnalyticController::TrackingAdRevenue(revenue, adUnitId, adFormat, revenuePrecision, networkName,
                                                  placement);
}

void AdRevenueReporter::TrackAdRevenue(double revenue, const std::string& adUnitId,
                                       const std::string& adFormat, const std::string& revenuePrecision,
                                       const std::string& networkName, const std::string& placement) {
    // The label is fixed here so that callers cannot mix up the two revenue sources; the other
    // arguments pass through unchanged.
    TrackRevenueOf("AppLovinMax", revenue, adUnitId, adFormat, revenuePrecision, networkName, placement);
}

void AdRevenueReporter::TrackCollapsibleBannerRevenue(double revenue, const std::string& adUnitId,
                                                      const std::string& adFormat,
                                                      const std::string& revenuePrecision,
                                                      const std::string& networkName,
                                                      const std::string& placement) {
    TrackRevenueOf("Admob", revenue, adUnitId, adFormat, revenuePrecision, networkName, placement);
}

void AdRevenueReporter::TrackWatchTime(const platform::AdInfo& info, int seconds) {
    engine::Log::Info("spent watch ad time: " + std::to_string(seconds) + "s");
    // No null test is needed here, because the sender drops the event itself when no game
    // analytics service is installed. The log line above is written either way.
    AnalyticsEventSender::TrackDesignEventFields("watch_ad_spent_time",
                                                 {{"ad_unit_id", info.adUnitIdentifier},
                                                  {"ad_type", info.adFormat},
                                                  {"network_name", info.networkName},
                                                  {"placement", info.placement},
                                                  {"network_placement", info.networkPlacement},
                                                  {"watch_time", std::to_string(seconds)}});
}

void AdRevenueReporter::TrackWatchMilestone(int watchedAdsCount) {
    // The rules decide from the count alone, so this method can be called after each watched ad
    // and sends only what the flags ask for.
    const Kel::Ad::WatchMilestone milestone = Kel::Ad::WatchAdMilestone(watchedAdsCount);
    // The two flags are tested independently, so a count may reach one side, both or neither.
    // Firebase receives the number itself, the others the milestone's name.
    if (milestone.toAppAnalytics) FirebaseAnalyticController::TrackingWatchAds(watchedAdsCount);
    if (milestone.toGameAnalyticsAndAttribution) {
        AnalyticsEventSender::TrackDesignEvent(milestone.name);
        // Sends the same name as the design event above, so the milestone can be matched across
        // both services. It has no fields, hence the nullptr.
        if (auto* attribution = Attribution()) attribution->TrackEvent(milestone.name, nullptr);
    }
}
