// One collapsible banner at the bottom of the screen through the second ad
// network, independent of the main ad mediation service. Remote configuration
// switches it: when ads are switched on there, this banner goes and the main
// banner takes its place.
#pragma once
#include <memory>
#include <string>

#include "engine/core/DelayedCalls.h"
#include "game/foundation/Singleton.h"
#include "platform/SecondAdNetwork.h"

namespace Kel::Ad {

class AdmobController : public Kel::Utils::Singleton<AdmobController> {
public:
    bool isAdOn = false;
    bool isNoAd = false;
    std::unique_ptr<platform::CollapsibleBannerView> bannerView;
    std::string bannerAdUnit;  // from the installed service settings when the scene leaves it empty
    bool isBannerLoaded = false;

    static constexpr float kRetrySeconds = 15.f;

    void LoadAndShowAdBanner();
    // Destroys the banner (and any retry still waiting).
    void HideBanner();
    void SetIsAdOn(bool value) { isAdOn = value; }
    // A bought removal of ads takes the banner down at once (and any retry still waiting).
    void SetIsNoAd(bool value);

    void OnDestroy() override;

protected:
    void InitSingleton() override;

private:
    void DestroyBanner();
    platform::SecondAdNetworkService* network_ = nullptr;
    engine::DelayedCallHandle retry_;
};

}  // namespace Kel::Ad
