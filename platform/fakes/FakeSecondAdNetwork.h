// A scripted second ad network for tests: the test completes the
// initialisation and fires banner events by hand; every banner made is kept
// in a list with its loads and whether it was destroyed.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/SecondAdNetwork.h"

namespace platform {

class FakeSecondAdNetwork : public SecondAdNetworkService {
public:
    struct BannerRecord {
        std::string adUnitId;
        std::vector<BannerLoadRequest> loads;
        bool destroyed = false;
        CollapsibleBannerView* view = nullptr;  // null once destroyed
    };

    int initializeCalls = 0;
    std::vector<std::shared_ptr<BannerRecord>> banners;

    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<CollapsibleBannerView> CreateBottomAdaptiveBanner(const std::string& adUnitId) override;

    void CompleteInitialization();
    // The newest banner that still exists, or null.
    CollapsibleBannerView* LiveBanner() const;
    int LiveCount() const;

private:
    std::function<void()> onInitialized_;
};

}  // namespace platform
