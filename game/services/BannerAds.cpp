/*
 * Forwards to the ApplovinMaxController instance, whose ShowBanner still applies the no-ads,
 * turn-on and initialization checks before anything is shown.
 */
#include "game/services/BannerAds.h"

#include "game/services/ApplovinMaxController.h"

void BannerAds::EnableCoverBanner(bool enabled) {
    if (auto ads = Kel::Ad::ApplovinMaxController::Instance()) ads->EnableCoverBanner(enabled);
}

void BannerAds::ShowBanner() {
    if (auto ads = Kel::Ad::ApplovinMaxController::Instance()) ads->ShowBanner();
}

void BannerAds::HideBanner() {
    if (auto ads = Kel::Ad::ApplovinMaxController::Instance()) ads->HideBanner();
}
