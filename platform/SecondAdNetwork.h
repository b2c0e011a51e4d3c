// The second ad network, used only for one collapsible banner at the bottom
// of the screen. Its events reach the game on the main thread.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Event.h"

namespace platform {

struct BannerLoadRequest {
    std::map<std::string, std::string> extras;  // e.g. "collapsible" = "bottom"
};

// A paid impression: the value in millionths of the currency unit.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
    std::string precision;  // the name of the network's precision type
};

// One banner. Destroying the object (or Destroy) removes it from the screen
// and drops its subscriptions: no event of it arrives afterwards.
class CollapsibleBannerView {
public:
    virtual ~CollapsibleBannerView() = default;

    engine::Event<const std::string&> onLoaded;      // the response information's text
    engine::Event<const std::string&> onLoadFailed;  // the error's text
    engine::Event<const AdValue&> onPaid;
    engine::Event<> onImpressionRecorded;
    engine::Event<> onClicked;
    engine::Event<> onFullScreenContentOpened;
    engine::Event<> onFullScreenContentClosed;

    virtual void Load(const BannerLoadRequest& request) = 0;
    virtual void Destroy() = 0;
};

class SecondAdNetworkService {
public:
    virtual ~SecondAdNetworkService() = default;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // A banner of the anchored adaptive size for the full screen width in the
    // current orientation, at the bottom of the screen.
    virtual std::unique_ptr<CollapsibleBannerView> CreateBottomAdaptiveBanner(
        const std::string& adUnitId) = 0;
};

}  // namespace platform
