// Settings of the outside services, read from services.json in the data folder:
// the ad service's SDK key and unit ids, and how the local stand-ins behave
// (fill and failure rates, delays, the consent answer). Every value is checked;
// a missing or wrong one keeps its default.
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "platform/AdMediation.h"

namespace platform {

// How a local ad unit behaves.
struct AdSimulation {
    double fillRate = 1.0;  // share of loads that fill, 0..1
    double loadDelaySeconds = 0.5;
    double displayFailRate = 0.0;  // share of shows that fail to display, 0..1
    double showSeconds = 3.0;      // how long a full-screen ad stays up when nobody closes it
};

// How the local store answers purchases: each purchase takes the next outcome of
// the list, in turn ("sheet" asks the player; "success", "failure", "cancel"),
// after the delay.
struct StoreSimulation {
    std::vector<std::string> outcomes{"sheet"};
    double delaySeconds = 0.3;
    std::string failureMessage = "The payment was declined";
};

struct ServiceSettings {
    // Main ad mediation service.
    std::string sdkKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardAdUnitId;
    std::string openAdUnitId;
    std::string mrecAdUnitId;
    std::string bannerPlacement;
    std::string mrecPlacement;
    double initDelaySeconds = 0.2;
    std::array<AdSimulation, 5> ads{};  // by AdKind
    double revenuePerImpression = 0.0005;
    bool grantReward = true;  // a rewarded ad watched to its end grants the reward

    // Second ad network.
    std::string collapsibleBannerAdUnit;
    AdSimulation collapsibleBanner{};

    // Consent service: "unknown", "not_required", "required" or "obtained".
    std::string consentStatus = "not_required";
    bool consentFormAvailable = true;
    std::string consentUpdateError;  // non-empty: the update answers with this error
    std::string consentFormError;    // non-empty: loading the form answers with this error

    StoreSimulation store{};

    // App analytics dependency check.
    std::string appAnalyticsDependency = "Available";

    // Store update stand-in: what the update information says.
    bool updateAvailable = false;
    bool immediateUpdateAllowed = false;
    std::string updateError;  // non-empty: the update information request fails with this error

    // Store review stand-in.
    std::string reviewError;  // non-empty: the review flow request fails with this error

    // Audio logo ad stand-in.
    std::string audioAdApiKey = "local-audio-key";
    double audioAdInitDelaySeconds = 0.3;
    double audioAdFillDelaySeconds = 2.0;    // from the unit's creation (or the last close) to an ad ready
    double audioAdSeconds = 2.5;             // how long the logo ad plays
    double audioAdRevenue = 0.5;             // impression revenue, per thousand
    std::string audioAdRegulation = "none";  // "none", "gdpr" or "ccpa"
    std::string audioAdInitError;            // non-empty: initialisation fails with this message

    // Network: the time servers and where reachability comes from.
    std::string ntpHost = "pool.ntp.org";
    int ntpPort = 123;
    std::string timeApiUrl = "http://worldtimeapi.org";  // "/api/ip" is added
    double networkTimeoutSeconds = 5.0;
    // "system" (the routing table has a default route; nothing is sent), "probe" (a TCP
    // connection to reachabilityHost:reachabilityPort now and then), "online", "offline",
    // or "file" (the first word of reachability.txt in the data folder).
    std::string reachabilitySource = "system";
    std::string reachabilityHost = "1.1.1.1";
    int reachabilityPort = 443;
    double reachabilityIntervalSeconds = 3.0;

    const AdSimulation& Simulation(AdKind kind) const { return ads[static_cast<int>(kind)]; }

    // Defaults when the file is absent; a broken file is logged and gives defaults too.
    static ServiceSettings Load(const std::filesystem::path& file);
    static ServiceSettings FromJson(const engine::Json& json);
};

// The SDK key is 86 characters of the URL-safe base64 alphabet.
bool IsWellFormedSdkKey(const std::string& key);

}  // namespace platform
