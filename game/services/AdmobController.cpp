/*
 * Runs the life of a single banner. InitSingleton starts the network, whose callback makes the
 * first load attempt; a failed load arms a delayed retry that enters the same load method again.
 * Each load drops the previous view first, so the controller holds one banner at most.
 */
#include "game/services/AdmobController.h"

#include "engine/base/Log.h"
#include "game/services/AdRevenueReporter.h"
#include "platform/Services.h"

namespace Kel::Ad {

void AdmobController::InitSingleton() {
    const platform::Services& services = platform::Services::Current();
    network_ = services.secondAdNetwork;
    // An ad unit set beforehand wins over the settings.
    if (bannerAdUnit.empty() && services.settings) bannerAdUnit = services.settings->collapsibleBannerAdUnit;
    if (network_ == nullptr) {
        engine::Log::Warning("No second ad network; the collapsible banner stays off");
        return;
    }
    // The callback may come after this controller is gone, so it holds a checked reference rather
    // than a bare this.
    engine::Ref<AdmobController> self(*this);
    network_->Initialize([self] {
        if (self) self->LoadAndShowAdBanner();
    });
}

void AdmobController::OnDestroy() {
    // The waiting retry captures this, so it must not outlive the controller.
    retry_.Cancel();
    bannerView.reset();
}

void AdmobController::DestroyBanner() {
    if (!bannerView) return;
    bannerView->Destroy();
    bannerView.reset();
    isBannerLoaded = false;
}

void AdmobController::LoadAndShowAdBanner() {
    // Retries pass this test too, so a removal of ads bought while one waits still holds. isAdOn
    // starts false, so nothing loads until it is set.
    if (!isAdOn || isNoAd || network_ == nullptr) return;
    retry_.Cancel();
    DestroyBanner();
    bannerView = network_->CreateBottomAdaptiveBanner(bannerAdUnit);
    if (!bannerView) return;
    platform::CollapsibleBannerView& view = *bannerView;
    view.onLoaded.Subscribe([this](const std::string& response) {
        engine::Log::Info("Banner view loaded an ad with response : " + response);
        isBannerLoaded = true;
    });
    view.onLoadFailed.Subscribe([this](const std::string& error) {
        engine::Log::Error("Banner view failed to load an ad with error : " + error);
        // Once this view has loaded an ad, a later failure arms no retry and the view stays.
        if (!isBannerLoaded) retry_ = Invoke([this] { LoadAndShowAdBanner(); }, kRetrySeconds);
    });
    view.onPaid.Subscribe([this](const platform::AdValue& value) {
        engine::Log::Info("Banner view paid " + std::to_string(value.valueMicros) + " " + value.currencyCode +
                          ".");
        // Micros are millionths: 2500 becomes 0.0025.
        const float revenue = static_cast<float>(value.valueMicros) / 1000000.f;
        AdRevenueReporter::TrackCollapsibleBannerRevenue(revenue, bannerAdUnit, "BANNER", value.precision,
                                                         "Google", "");
    });
    view.onImpressionRecorded.Subscribe([] { engine::Log::Info("Banner view recorded an impression."); });
    view.onClicked.Subscribe([] { engine::Log::Info("Banner view was clicked."); });
    view.onFullScreenContentOpened.Subscribe(
        [] { engine::Log::Info("Banner view full screen content opened."); });
    view.onFullScreenContentClosed.Subscribe(
        [] { engine::Log::Info("Banner view full screen content closed."); });
    // Loading comes last, so the handlers are in place before any event can fire.
    view.Load(platform::BannerLoadRequest{{{"collapsible", "bottom"}}});
}

void AdmobController::SetIsNoAd(bool value) {
    isNoAd = value;
    // Passing false only clears the flag; it does not load a banner.
    if (value) HideBanner();
}

void AdmobController::HideBanner() {
    // A retry still waiting would bring the banner back.
    retry_.Cancel();
    DestroyBanner();
}

}  // namespace Kel::Ad
