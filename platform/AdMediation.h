// The main ad mediation service: banner, medium rectangle, interstitial,
// rewarded and app-open ads. Events are raised on the main thread, in a later
// frame than the call that caused them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace platform {

enum class AdKind { Banner, MRec, Interstitial, Rewarded, AppOpen };
const char* AdKindName(AdKind kind);  // "banner", "mrec", "interstitial", "rewarded", "appOpen"
const char* AdFormatLabel(
    AdKind kind);  // the service's format label: "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN"

enum class AdViewPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

struct AdRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const AdRect&) const = default;
};

struct AdColor {
    float r = 0, g = 0, b = 0, a = 0;
};

struct AdWaterfall {
    std::vector<std::string> networkResponses;  // the text of every network's response, in order
    int64_t latencyMillis = 0;
};

// What the service tells about one ad.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    double revenue = 0;
    std::string revenuePrecision;
    AdWaterfall waterfall;
};

struct AdErrorInfo {
    int code = 0;
    std::string codeName;  // the error code's name, as logs show it
    std::string message;
    AdWaterfall waterfall;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// The events of one ad kind. Not every kind raises every event: only rewarded
// ads raise rewardReceived, banners and medium rectangles never display or hide.
struct AdKindEvents {
    engine::Event<const std::string&, const AdInfo&> loaded;
    engine::Event<const std::string&, const AdErrorInfo&> loadFailed;
    engine::Event<const std::string&, const AdInfo&> displayed;
    engine::Event<const std::string&, const AdErrorInfo&, const AdInfo&> displayFailed;
    engine::Event<const std::string&, const AdInfo&> clicked;
    engine::Event<const std::string&, const AdInfo&> revenuePaid;
    engine::Event<const std::string&, const AdInfo&> hidden;
    engine::Event<const std::string&, const AdReward&, const AdInfo&> rewardReceived;
};

class AdMediationService {
public:
    virtual ~AdMediationService() = default;

    engine::Event<> onSdkInitialized;
    // Impression-level revenue of every kind, for the game analytics service.
    engine::Event<AdKind, const AdInfo&> onImpressionRevenue;
    AdKindEvents& Events(AdKind kind) { return events_[static_cast<int>(kind)]; }

    virtual void SetIsAgeRestrictedUser(bool value) = 0;
    virtual void SetDoNotSell(bool value) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsSdkInitialized() const = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;

    // Banners and medium rectangles (kind is Banner or MRec).
    virtual void CreateAdView(AdKind kind, const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void SetAdViewPlacement(AdKind kind, const std::string& adUnitId,
                                    const std::string& placement) = 0;
    virtual void SetAdViewExtraParameter(AdKind kind, const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetAdViewBackgroundColor(AdKind kind, const std::string& adUnitId, AdColor color) = 0;
    virtual void ShowAdView(AdKind kind, const std::string& adUnitId) = 0;
    virtual void HideAdView(AdKind kind, const std::string& adUnitId) = 0;
    virtual AdRect GetAdViewLayout(AdKind kind, const std::string& adUnitId) const = 0;

    // Full-screen ads (kind is Interstitial, Rewarded or AppOpen).
    virtual void Load(AdKind kind, const std::string& adUnitId) = 0;
    virtual bool IsReady(AdKind kind, const std::string& adUnitId) const = 0;
    virtual void Show(AdKind kind, const std::string& adUnitId, const std::string& placement) = 0;

    virtual void ShowMediationDebugger() = 0;

private:
    AdKindEvents events_[5];
};

}  // namespace platform
