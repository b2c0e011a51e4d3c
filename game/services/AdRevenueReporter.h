// Builds the ad reporting events: load latency, load failures, revenue,
// watch time and watched-ad milestones, for the analytics and attribution services.
#pragma once
#include <string>

#include "platform/AdMediation.h"

class AdRevenueReporter {
public:
    static void TrackAdLoadedLatency(const platform::AdInfo& info);
    static void TrackAdLoadFailedLatency(const std::string& adUnitId, const std::string& adKindLabel,
                                         const platform::AdErrorInfo& error);
    static void TrackAdRevenue(double revenue, const std::string& adUnitId, const std::string& adFormat,
                               const std::string& revenuePrecision, const std::string& networkName,
                               const std::string& placement);
    // The same as TrackAdRevenue for the second ad network's banner.
    static void TrackCollapsibleBannerRevenue(double revenue, const std::string& adUnitId,
                                              const std::string& adFormat,
                                              const std::string& revenuePrecision,
                                              const std::string& networkName, const std::string& placement);
    static void TrackWatchTime(const platform::AdInfo& info, int seconds);
    static void TrackWatchMilestone(int watchedAdsCount);

private:
    static void TrackRevenueOf(const char* adPlatform, double revenue, const std::string& adUnitId,
                               const std::string& adFormat, const std::string& revenuePrecision,
                               const std::string& networkName, const std::string& placement);
};
