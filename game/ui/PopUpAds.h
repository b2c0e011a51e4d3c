// The interstitial calls the popups make, behind a small interface so that tests can answer them
// by hand. Main() goes to the game's ad mediation controller. AwaitAd() never waits for ever: the
// first of the ad's answer and a real-time limit goes on, the other is dropped.
#pragma once
#include <functional>
#include <string>

#include "game/services/model/AdRules.h"

namespace engine {
class Behaviour;
}

class PopUpAds {
public:
    using AdResult = Kel::Ad::AdResult;
    using ResultCallback = std::function<void(AdResult)>;

    // How long a popup waits for an ad's answer, in real seconds, before it goes on without it.
    static constexpr float kAnswerLimitSeconds = 20.f;

    virtual ~PopUpAds() = default;
    virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowInterstitial(ResultCallback callback, const std::string& placement) = 0;
    virtual void ShowInterstitialWithScreenText(ResultCallback callback, const std::string& placement) = 0;

    // The game's ad controller; with none in the run, no ad is available and a show answers at once.
    static PopUpAds& Main();

    // Calls `show` with a callback, and `then` exactly once: on the ad's first answer or, when none
    // has come, after `limitSeconds` of real time (a delayed call of `owner`, so it ends with it).
    static void AwaitAd(engine::Behaviour& owner, const std::function<void(ResultCallback)>& show,
                        std::function<void(AdResult, bool answered)> then,
                        float limitSeconds = kAnswerLimitSeconds);
};
