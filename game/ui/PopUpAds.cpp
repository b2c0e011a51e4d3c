/*
 * Forwards interstitial requests to the ad controller, and in AwaitAd races the answer against a
 * timer. MainAds keeps no state and looks the controller up at each call, so it holds no pointer
 * that could go stale.
 */
#include "game/ui/PopUpAds.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "game/services/ApplovinMaxController.h"

namespace {

class MainAds final : public PopUpAds {
public:
    bool IsInterstitialAvailable() override {
        auto ads = Kel::Ad::ApplovinMaxController::Instance();
        return ads && ads->IsInterstitialAvailable();
    }
    void ShowInterstitial(ResultCallback callback, const std::string& placement) override {
        auto ads = Kel::Ad::ApplovinMaxController::Instance();
        if (!ads) {
            if (callback) callback(AdResult::NotInitialized);
            return;
        }
        ads->ShowInterstitial(std::move(callback), placement);
    }
    void ShowInterstitialWithScreenText(ResultCallback callback, const std::string& placement) override {
        auto ads = Kel::Ad::ApplovinMaxController::Instance();
        if (!ads) {
            if (callback) callback(AdResult::NotInitialized);
            return;
        }
        ads->ShowInterstitialWithScreenText(std::move(callback), placement);
    }
};

}  // namespace

PopUpAds& PopUpAds::Main() {
    static MainAds ads;
    return ads;
}

void PopUpAds::AwaitAd(engine::Behaviour& owner, const std::function<void(ResultCallback)>& show,
                       std::function<void(Kel::Ad::AdResult, bool answered)> then, float limitSeconds) {
    // Both callbacks share this flag and the continuation, which live on the heap because AwaitAd
    // can return before either fires. With the 20 second limit, an answer at 3 seconds goes on
    // with answered = true and the timer later does nothing; an answer at 25 seconds is dropped.
    auto done = std::make_shared<bool>(false);
    auto next = std::make_shared<std::function<void(Kel::Ad::AdResult, bool)>>(std::move(then));
    owner.Invoke(
        [done, next] {
            if (*done) return;
            *done = true;
            engine::Log::Warning("PopUp: the interstitial did not answer in time; going on without it");
            if (*next) (*next)(AdResult::Unknown, false);
        },
        limitSeconds, true);
    show([done, next](Kel::Ad::AdResult result) {
        if (*done) return;
        *done = true;
        if (*next) (*next)(result, true);
    });
}
