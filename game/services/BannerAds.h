// The banner calls of the scene flow, carried out by the ads controller of the run. Without an
// ads controller (a build or a test without services) the calls do nothing.
#pragma once
#include "engine/core/Behaviour.h"
#include "game/foundation/IBannerAds.h"

class BannerAds : public engine::Behaviour, public IBannerAds {
public:
    void EnableCoverBanner(bool enabled) override;
    void ShowBanner() override;
    void HideBanner() override;
};
