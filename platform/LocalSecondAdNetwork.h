// The second ad network as it runs on this machine: banners load after the
// configured delay and fill at the configured rate.
#pragma once
#include "platform/AdPresenter.h"
#include "platform/MainThreadQueue.h"
#include "platform/SecondAdNetwork.h"
#include "platform/ServiceSettings.h"

namespace platform {

class LocalSecondAdNetwork : public SecondAdNetworkService {
public:
    LocalSecondAdNetwork(ServiceSettings settings, AdPresenter& presenter,
                         MainThreadQueue& queue = MainThreadQueue::Main());
    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<CollapsibleBannerView> CreateBottomAdaptiveBanner(const std::string& adUnitId) override;

    // How many banners exist right now; at most one is expected.
    int LiveBanners() const { return *liveBanners_; }

private:
    ServiceSettings settings_;
    AdPresenter& presenter_;
    MainThreadQueue& queue_;
    std::shared_ptr<int> liveBanners_ = std::make_shared<int>(0);
};

}  // namespace platform
