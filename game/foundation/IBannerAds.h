// The ad banner as the scene flow sees it: shown over the game screens, hidden on the home
// screens, with the cover that keeps the layout clear of it. The ads controller's side
// implements it, so the flow needs no knowledge of the ad services.
#pragma once

class IBannerAds {
public:
    virtual ~IBannerAds() = default;
    virtual void EnableCoverBanner(bool enabled) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};
