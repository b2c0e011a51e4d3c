/*
 * The caller owns each banner view, while a shared record of it stays in `banners` and outlives
 * it. The view writes its loads and its destruction into that record and clears the raw `view`
 * pointer there, so LiveBanner() does not return a view that is gone.
 */
#include "platform/fakes/FakeSecondAdNetwork.h"

namespace platform {
namespace {

class FakeBannerView : public CollapsibleBannerView {
public:
    explicit FakeBannerView(std::shared_ptr<FakeSecondAdNetwork::BannerRecord> record)
        : record_(std::move(record)) {
        record_->view = this;
    }
    ~FakeBannerView() override { Destroy(); }
    void Load(const BannerLoadRequest& request) override { record_->loads.push_back(request); }
    void Destroy() override {
        // Destroy() can run by hand and again from the destructor; the second run changes nothing.
        if (record_->destroyed) return;
        record_->destroyed = true;
        record_->view = nullptr;
    }

private:
    std::shared_ptr<FakeSecondAdNetwork::BannerRecord> record_;
};

}  // namespace

void FakeSecondAdNetwork::Initialize(std::function<void()> onComplete) {
    ++initializeCalls;
    onInitialized_ = std::move(onComplete);
}

void FakeSecondAdNetwork::CompleteInitialization() {
    auto done = std::move(onInitialized_);
    // Emptied before the call, so completing twice runs the callback once.
    onInitialized_ = nullptr;
    if (done) done();
}

std::unique_ptr<CollapsibleBannerView> FakeSecondAdNetwork::CreateBottomAdaptiveBanner(
    const std::string& adUnitId) {
    auto record = std::make_shared<BannerRecord>();
    record->adUnitId = adUnitId;
    banners.push_back(record);
    return std::make_unique<FakeBannerView>(record);
}

CollapsibleBannerView* FakeSecondAdNetwork::LiveBanner() const {
    // Searched from the newest back: of A, B and C with C destroyed, B is returned.
    for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
        if (!(*it)->destroyed) return (*it)->view;
    }
    return nullptr;
}

int FakeSecondAdNetwork::LiveCount() const {
    int n = 0;
    for (const auto& b : banners) n += b->destroyed ? 0 : 1;
    return n;
}

}  // namespace platform
