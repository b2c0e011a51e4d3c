/*
 * Plays out a banner network through a task queue, with no ad server behind it. Each Load posts
 * one delayed task that decides on a fill, then raises the loaded, impression and paid events in
 * that order, or just the failure event. Every view holds a life token that its pending tasks
 * watch weakly, so Destroy silences loads still waiting. The views and the network share one live
 * count, raised on construction and lowered once by Destroy.
 */
#include "platform/LocalSecondAdNetwork.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace platform {
namespace {

class LocalBannerView : public CollapsibleBannerView {
public:
    LocalBannerView(std::string unit, const ServiceSettings& settings, AdPresenter& presenter,
                    MainThreadQueue& queue, std::shared_ptr<int> liveCount)
        : unit_(std::move(unit)),
          sim_(settings.collapsibleBanner),
          revenue_(settings.revenuePerImpression),
          presenter_(presenter),
          queue_(queue),
          liveCount_(std::move(liveCount)) {
        ++*liveCount_;
    }
    ~LocalBannerView() override { Destroy(); }

    void Load(const BannerLoadRequest& request) override {
        if (destroyed_) return;
        const AdSimulation sim = sim_;
        std::weak_ptr<int> life = life_;
        const bool collapsible = request.extras.count("collapsible") > 0;
        queue_.PostDelayed(sim.loadDelaySeconds, [this, life, sim, collapsible] {
            if (life.expired()) return;
            // A rate of 1 or more fills without a draw, and 0 or less does not fill; 0.3 fills
            // when the number drawn is below 0.3.
            const bool fill =
                sim.fillRate >= 1.0 || (sim.fillRate > 0.0 && engine::Random::Range(0.f, 1.f) < sim.fillRate);
            if (!fill) {
                onLoadFailed.Invoke("Code: 3, Message: No fill., Domain: local");
                return;
            }
            onLoaded.Invoke(std::string("{ adapter: Local, collapsible: ") +
                            (collapsible ? "bottom" : "none") + ", unit: " + unit_ + " }");
            presenter_.SetAdViewVisible(AdKind::Banner, true, AdRect{});
            onImpressionRecorded.Invoke();
            // Millionths of the currency unit: revenue of 0.0025 becomes 2500. Rounding keeps a
            // product just under a whole number from losing one.
            const auto micros = static_cast<int64_t>(std::llround(revenue_ * 1e6));
            onPaid.Invoke(AdValue{micros, "USD", "Estimated"});
        });
    }

    void Destroy() override {
        // The destructor calls Destroy again after an explicit call, and the count must not drop
        // twice.
        if (destroyed_) return;
        destroyed_ = true;
        // This is the one strong reference, so tasks still queued find their weak pointer expired
        // and return before touching the view.
        life_.reset();
        --*liveCount_;
        presenter_.SetAdViewVisible(AdKind::Banner, false, AdRect{});
        onLoaded.Clear();
        onLoadFailed.Clear();
        onPaid.Clear();
        onImpressionRecorded.Clear();
        onClicked.Clear();
        onFullScreenContentOpened.Clear();
        onFullScreenContentClosed.Clear();
    }

private:
    std::string unit_;
    AdSimulation sim_;
    double revenue_;
    AdPresenter& presenter_;
    MainThreadQueue& queue_;
    // Shared ownership keeps the counter valid even if a view outlives the network.
    std::shared_ptr<int> liveCount_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    bool destroyed_ = false;
};

}  // namespace

LocalSecondAdNetwork::LocalSecondAdNetwork(ServiceSettings settings, AdPresenter& presenter,
                                           MainThreadQueue& queue)
    : settings_(std::move(settings)), presenter_(presenter), queue_(queue) {}

void LocalSecondAdNetwork::Initialize(std::function<void()> onComplete) {
    // The task holds the callback but not the network, and an empty callback is allowed.
    queue_.PostDelayed(settings_.initDelaySeconds, [onComplete = std::move(onComplete)] {
        engine::Log::Info("[local ad] second network initialised");
        if (onComplete) onComplete();
    });
}

std::unique_ptr<CollapsibleBannerView> LocalSecondAdNetwork::CreateBottomAdaptiveBanner(
    const std::string& adUnitId) {
    return std::make_unique<LocalBannerView>(adUnitId, settings_, presenter_, queue_, liveBanners_);
}

}  // namespace platform
