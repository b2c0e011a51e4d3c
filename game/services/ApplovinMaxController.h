// The one component through which the game shows ads of the main ad
// mediation service: banner, medium rectangle, interstitials, rewarded and
// app-open ads. It sets the service up (after the consent answer), keeps the
// full-screen units loaded with a growing retry delay, gates every show, and
// answers each show request through its callback exactly once.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/Singleton.h"
#include "game/services/AdPrefsStore.h"
#include "game/services/ConsentRequester.h"
#include "game/services/model/AdRules.h"
#include "platform/AdMediation.h"
#include "platform/ConsentService.h"

namespace Kel::Ad {

namespace Utils {
class Inform;
}

class ApplovinMaxController : public Kel::Utils::Singleton<ApplovinMaxController> {
public:
    using ResultCallback = std::function<void(AdResult)>;
    using Callback = std::function<void()>;

    // ---- settings (set in the scene; empty unit ids switch a kind off) ----
    std::string apiKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardAdUnitId;
    std::string openAdUnitId;
    std::string mrecAdUnitId;
    bool useBannerAdaptive = false;
    platform::AdViewPosition bannerPosition = platform::AdViewPosition::BottomCenter;
    platform::AdColor bannerBackgroundColor{0, 0, 0, 1};
    platform::AdViewPosition mrecPosition = platform::AdViewPosition::Centered;
    std::string bannerPlacement;
    std::string mrecPlacement;
    bool isAgeRestrictedUser = false;
    bool doNotSell = false;
    bool asyncWithRemote = true;
    std::vector<std::string> lstDeviceTest;
    platform::DebugGeography debugGeography = platform::DebugGeography::Disabled;
    bool underAgeOfConsent = false;
    // Take the SDK key, unit ids and placements from the installed service settings
    // (services.json) where the scene left them empty.
    bool readServiceSettings = true;
    // The notice template, "InformCanvas" unless the scene sets another; empty means no notice.
    engine::Prefab informTemplate;

    // ---- state ----
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    ResultCallback pendingNoticeCallback;
    bool rewardGranted = false;
    bool isShowingFullscreen = false;
    bool focusAd = false;
    bool isNoAd = false;
    bool turnOnAd = false;
    bool isMrecLoaded = false;
    static inline engine::Event<> OnInitializedEvent;
    static bool IsInitialized() { return isInitialized_; }
    Callback onRewardCallback;
    Callback onClosedNoRewardCallback;
    Callback onRewardFailedCallback;
    ResultCallback openAdCallback;
    ResultCallback interstitialCallback;
    std::unique_ptr<AdPrefsStore> adPrefs;
    engine::Ref<Utils::Inform> inform;
    float showStartTime = 0;
    std::unique_ptr<ConsentRequester> consentRequester;

    // How long a closed rewarded ad waits for a late reward report, in real seconds.
    static constexpr float kRewardGraceSeconds = 0.5f;

    ApplovinMaxController();

    // ---- show and query ----
    void ShowInterstitial(ResultCallback callback, const std::string& placement);
    void ShowInterstitialWithScreenText(ResultCallback callback, const std::string& placement);
    void ShowRewardedAd(Callback onReward, Callback onClosedNoReward, Callback onFailed,
                        const std::string& placement);
    void ShowOpenAdIfAvailable(ResultCallback callback, const std::string& placement);
    bool IsInterstitialAvailable() const;
    bool IsRewardAdAvailable() const;
    bool IsOpenAdAvailable() const;
    bool IsMrecAvailable() const;
    void ShowBanner();
    void HideBanner();
    void ShowMREC(const std::string& placement = {});
    void HideMREC();
    void SetBannerPlacement(const std::string& placement);
    platform::AdRect LayoutOfBanner() const;
    platform::AdRect LayoutOfMrec() const;
    void SetIsNoAd(bool value);
    void SetTurnOnAd(bool value) { turnOnAd = value; }
    void SetFocusAd(bool value) { focusAd = value; }
    void EnableCoverBanner(bool enabled);
    void EnableExceptFocusAd() { isShowingFullscreen = true; }
    static void ShowTestSuit();
    void LoadInterstitial();
    void LoadRewardedAd();

    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    // Back to the launch state of the static members; for tests.
    static void ResetForTests();

protected:
    void InitSingleton() override;

private:
    void OnSdkInitialized();
    void OnConsentResult(bool consent);
    void SetUpAppOpen();
    void SetUpInterstitial();
    void SetUpRewarded();
    void SetUpBanner();
    void SetUpMrec();
    void CloseNoticeAndReport(AdResult result);
    void OpenNoticeThen(std::function<void()> afterOneFrame);
    void CountWatchedAd();
    void SettleReward();
    AdGateState Gate() const { return {isNoAd, turnOnAd, isInitialized_}; }
    bool Ready(platform::AdKind kind, const std::string& unit) const;
    template <class EventT, class Handler>
    void Hook(EventT& event, Handler handler);

    platform::AdMediationService* ads_ = nullptr;
    LoadRetryBackoff interstitialBackoff_;
    LoadRetryBackoff rewardedBackoff_;
    RewardDecision reward_;
    engine::DelayedCallHandle rewardGrace_;
    // The notice is opening, up, or closing for an ad; it is released after it has closed.
    bool noticeBusy_ = false;
    bool noticeForOpenAd_ = false;  // the notice up is an app-open ad's, not an interstitial's
    // Later noticed-interstitial callers waiting for the ad already on its way.
    std::vector<ResultCallback> noticeWaiters_;
    std::vector<std::function<void()>> unsubscribers_;
    static inline bool isInitialized_ = false;
};

}  // namespace Kel::Ad
