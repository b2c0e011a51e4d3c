/*
 * Runs ads through one mediation service in two stages. Start-up is a chain: InitSingleton starts
 * the SDK, its ready event starts the consent request, and the consent answer hooks each ad kind's
 * events, starts the first loads and marks the controller initialized. After that, a show method
 * stores the caller's callback in a slot and calls Show, and the hooked event handlers later take
 * that callback out, report the result and load the next ad. Shows with a notice wrap this in
 * OpenNoticeThen and CloseNoticeAndReport, which hold back the result until the notice has closed.
 */
#include "game/services/ApplovinMaxController.h"

#include "engine/base/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "game/services/AdRevenueReporter.h"
#include "game/services/Inform.h"
#include "game/services/InformCanvas.h"
#include "platform/Services.h"

namespace Kel::Ad {

using platform::AdErrorInfo;
using platform::AdInfo;
using platform::AdKind;
using platform::GAAdAction;
using platform::GAAdType;

namespace {

// Drops the event when no analytics service is installed, so the ad handlers can call it without a
// check of their own.
void AnalyticsAdEvent(GAAdAction action, GAAdType type, const std::string& adUnitId) {
    if (auto* analytics = platform::Services::Current().gameAnalytics) {
        analytics->NewAdEvent(action, type, "applovin max", adUnitId);
    }
}

// The revenue handlers of all five ad kinds come through here, so a change to the reported fields
// applies to each of them.
void TrackRevenue(const std::string& adUnitId, const AdInfo& info) {
    AdRevenueReporter::TrackAdRevenue(info.revenue, adUnitId, info.adFormat, info.revenuePrecision,
                                      info.networkName, info.placement);
}

// Takes its argument by value because the coroutine frame must own the function: the caller's copy
// may be gone when the wait ends. The wait counts real time, so it does not depend on game time.
engine::Routine AfterOneRealtimeFrame(std::function<void()> then) {
    co_await engine::WaitForSecondsRealtime(0.f);
    then();
}

// Takes a stored callback out before running it, so it runs once even if it shows another ad.
template <class F>
F Take(F& slot) {
    // A moved-from std::function is left in an unspecified state, so the slot is set to null
    // explicitly. Without that, a later test of the slot could still find a callback in it.
    F taken = std::move(slot);
    slot = nullptr;
    return taken;
}

// The scene's value wins: a field holding "a" keeps it whatever the setting says, and an empty
// field takes the setting. If both are empty the field stays empty, which for a unit id leaves
// that ad kind off.
void UseSetting(std::string& field, const std::string& setting) {
    if (field.empty()) field = setting;
}

}  // namespace

template <class EventT, class Handler>
void ApplovinMaxController::Hook(EventT& event, Handler handler) {
    // Each subscription is stored with its undo step, which OnDestroy runs. The undo step keeps a
    // reference to the event, so the event has to outlive this controller's list.
    const engine::EventToken token = event.Subscribe(std::move(handler));
    unsubscribers_.push_back([&event, token] { event.Unsubscribe(token); });
}

ApplovinMaxController::ApplovinMaxController() : informTemplate(Utils::InformCanvas) {}

// Resets static members, which outlive any single controller. Fields of an existing instance are
// not touched.
void ApplovinMaxController::ResetForTests() {
    isInitialized_ = false;
    OnInitializedEvent.Clear();
}

void ApplovinMaxController::InitSingleton() {
    // The flag is static and may still be true from an earlier instance. Clearing it keeps shows
    // refused until this instance has its own consent answer.
    isInitialized_ = false;
    const platform::Services& services = platform::Services::Current();
    ads_ = services.adMediation;
    if (readServiceSettings && services.settings) {
        const platform::ServiceSettings& s = *services.settings;
        UseSetting(apiKey, s.sdkKey);
        UseSetting(bannerAdUnitId, s.bannerAdUnitId);
        UseSetting(interstitialAdUnitId, s.interstitialAdUnitId);
        UseSetting(rewardAdUnitId, s.rewardAdUnitId);
        UseSetting(openAdUnitId, s.openAdUnitId);
        UseSetting(mrecAdUnitId, s.mrecAdUnitId);
        UseSetting(bannerPlacement, s.bannerPlacement);
        UseSetting(mrecPlacement, s.mrecPlacement);
    }
    // Must exist before InitializeSdk is called below, because OnSdkInitialized reads the uuid
    // from it and may run as soon as the SDK reports.
    adPrefs = std::make_unique<AdPrefsStore>();
    if (ads_ == nullptr) {
        engine::Log::Warning("No ad mediation service; ads stay off");
    } else {
        // Hooked before InitializeSdk so that the ready event cannot be missed; the rest of the
        // set-up hangs on it.
        Hook(ads_->onSdkInitialized, [this] { OnSdkInitialized(); });
        // The privacy flags and the key are handed over ahead of InitializeSdk, so the SDK has
        // them when it starts.
        ads_->SetIsAgeRestrictedUser(isAgeRestrictedUser);
        ads_->SetDoNotSell(doNotSell);
        ads_->SetSdkKey(apiKey);
        ads_->InitializeSdk();
    }
    if (informTemplate) {
        engine::GameObject& notice = engine::Instantiate(informTemplate);
        notice.SetName("[InformMax]");
        // The notice serves shows in whatever scene is running, so it must survive scene loads. If
        // it has no Inform component, the reference stays empty and the shows go on without a
        // notice.
        engine::DontDestroyOnLoad(notice);
        inform = notice.GetComponent<Utils::Inform>();
        if (inform) inform->SetBannerCoverActive(true);
    }
    // With asyncWithRemote set, which is the default, ads start switched off until
    // SetTurnOnAd(true) is called. Rewarded ads do not look at this flag.
    turnOnAd = !asyncWithRemote;
}

void ApplovinMaxController::Start() {
    auto* analytics = platform::Services::Current().gameAnalytics;
    if (analytics && ads_) analytics->SubscribeAdImpressions(*ads_);
}

void ApplovinMaxController::OnDestroy() {
    // The handlers capture a plain pointer to this controller, so they must be gone before it is.
    // Destroying the requester also silences a consent answer that is still on its way.
    for (auto& unsubscribe : unsubscribers_) unsubscribe();
    unsubscribers_.clear();
    consentRequester.reset();
}

void ApplovinMaxController::OnSdkInitialized() {
    engine::Log::Info("MAX SDK Initialized");
    ads_->SetUserId(adPrefs->uuid);
    engine::Log::Info("===================> uuid: " + adPrefs->uuid);
    // The consent answer can come much later, so the callback holds a checked reference and does
    // nothing once the controller is gone.
    engine::Ref<ApplovinMaxController> self(*this);
    // Without a consent service the requester answers inside its own constructor. OnConsentResult
    // can therefore run before consentRequester is assigned and must not use that member.
    consentRequester = std::make_unique<ConsentRequester>(
        underAgeOfConsent,
        [self](bool consent) {
            if (self) self->OnConsentResult(consent);
        },
        lstDeviceTest, debugGeography);
}

void ApplovinMaxController::OnConsentResult(bool consent) {
    // A second pass would hook every handler again and create the ad views twice, so each event
    // would be counted and reported double.
    if (isInitialized_) return;
    // Consent is passed on before the set-up methods run, because those already send the first
    // load requests.
    ads_->SetHasUserConsent(consent);
    SetUpAppOpen();
    SetUpInterstitial();
    SetUpRewarded();
    SetUpBanner();
    SetUpMrec();
    // Set after all kinds are set up but before the event, so a listener of OnInitializedEvent can
    // query or show ads right away.
    isInitialized_ = true;
    OnInitializedEvent.Invoke();
}

// ---- unit set-up and the service's events ----

void ApplovinMaxController::SetUpAppOpen() {
    // An empty unit id leaves this kind without handlers or loads. Otherwise the handlers are
    // hooked first and the load is requested last, so its outcome finds them in place.
    if (openAdUnitId.empty()) return;
    auto& e = ads_->Events(AdKind::AppOpen);
    Hook(e.loaded, [](const std::string&, const AdInfo& info) {
        engine::Log::Info("open ad loaded event.");
        AdRevenueReporter::TrackAdLoadedLatency(info);
    });
    // No retry is timed here, unlike for interstitials and rewarded ads. A new load is requested
    // when ShowOpenAdIfAvailable finds nothing ready.
    Hook(e.loadFailed, [](const std::string& unit, const AdErrorInfo& error) {
        engine::Log::Info("open ad load failed event with code " + std::to_string(error.code) + ": " +
                          error.message);
        AdRevenueReporter::TrackAdLoadFailedLatency(unit, "AppOpen", error);
    });
    Hook(e.displayed,
         [](const std::string&, const AdInfo&) { engine::Log::Info("open ad displayed event."); });
    Hook(e.displayFailed, [this](const std::string&, const AdErrorInfo&, const AdInfo&) {
        engine::Log::Info("open ad display failed event.");
        // The waiting caller (and the notice in front of the ad) must still be released.
        if (auto callback = Take(openAdCallback)) callback(AdResult::AdNotAvailable);
        ads_->Load(AdKind::AppOpen, openAdUnitId);
    });
    Hook(e.clicked, [](const std::string&, const AdInfo&) { engine::Log::Info("open ad click event."); });
    Hook(e.revenuePaid, [](const std::string& unit, const AdInfo& info) {
        engine::Log::Info("open ad revenue paid event.");
        TrackRevenue(unit, info);
    });
    Hook(e.hidden, [this](const std::string&, const AdInfo&) {
        engine::Log::Info("open ad close event.");
        // For an ad opened on focus this callback leads to CloseNoticeAndReport, which takes the
        // notice down again.
        if (auto callback = Take(openAdCallback)) callback(AdResult::Completed);
        ads_->Load(AdKind::AppOpen, openAdUnitId);
    });
    ads_->Load(AdKind::AppOpen, openAdUnitId);
}

// Keeps one interstitial in a cycle: load, show, then load again once it is hidden or fails to
// display. A failed load re-enters the cycle through a delayed retry.
void ApplovinMaxController::SetUpInterstitial() {
    if (interstitialAdUnitId.empty()) return;
    auto& e = ads_->Events(AdKind::Interstitial);
    Hook(e.loaded, [this](const std::string& unit, const AdInfo& info) {
        engine::Log::Info("Interstitial loaded");
        AnalyticsAdEvent(GAAdAction::Loaded, GAAdType::Interstitial, unit);
        AdRevenueReporter::TrackAdLoadedLatency(info);
        // A successful load ends the run of failures. The public counter mirrors the backoff's
        // count, so the two are changed together.
        interstitialBackoff_.OnLoaded();
        interstitialRetryAttempt = 0;
    });
    Hook(e.loadFailed, [this](const std::string& unit, const AdErrorInfo& error) {
        // The backoff is told of the failure first and its count is read afterwards, so
        // interstitialRetryAttempt shows the state this failure left behind.
        const float delay = interstitialBackoff_.OnLoadFailed();
        interstitialRetryAttempt = interstitialBackoff_.Attempt();
        engine::Log::Info("Interstitial failed to load with error code: " + error.codeName);
        AnalyticsAdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, unit);
        AdRevenueReporter::TrackAdLoadFailedLatency(unit, "Interstitials", error);
        // Each failure schedules one further load, so the attempts go on, spaced by the backoff's
        // delay, until one succeeds.
        Invoke([this] { LoadInterstitial(); }, delay);
    });
    Hook(e.displayed, [this](const std::string& unit, const AdInfo&) {
        AnalyticsAdEvent(GAAdAction::Show, GAAdType::Interstitial, unit);
        // An interstitial counts as watched as soon as it is displayed, while a rewarded ad counts
        // when its reward is accepted.
        CountWatchedAd();
    });
    Hook(e.displayFailed, [this](const std::string& unit, const AdErrorInfo& error, const AdInfo&) {
        engine::Log::Info("Interstitial failed to display with error code: " + error.codeName);
        AnalyticsAdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, unit);
        LoadInterstitial();
        // The waiting caller (and the notice in front of the ad) must still be released.
        if (auto callback = Take(interstitialCallback)) callback(AdResult::AdNotAvailable);
    });
    Hook(e.clicked, [](const std::string& unit, const AdInfo&) {
        engine::Log::Info("inter clicked event.");
        AnalyticsAdEvent(GAAdAction::Clicked, GAAdType::Interstitial, unit);
    });
    Hook(e.revenuePaid, [](const std::string& unit, const AdInfo& info) {
        engine::Log::Info("inter revenue paid event.");
        TrackRevenue(unit, info);
    });
    Hook(e.hidden, [this](const std::string&, const AdInfo& info) {
        engine::Log::Info("Interstitial dismissed");
        if (auto callback = Take(interstitialCallback)) callback(AdResult::Completed);
        // Measured from showStartTime, a single mark shared by interstitial and rewarded shows and
        // set just before Show is called.
        AdRevenueReporter::TrackWatchTime(
            info, WatchTimeSeconds(engine::Time::realtimeSinceStartup(), showStartTime));
        LoadInterstitial();
    });
    LoadInterstitial();
}

// A rewarded show has three possible answers, each with its own slot: reward, closed without
// reward, and failed. reward_ tracks whether the show is decided, because the reward report and
// the hidden event may arrive in either order. The handler that settles the outcome clears the
// other two slots.
void ApplovinMaxController::SetUpRewarded() {
    if (rewardAdUnitId.empty()) return;
    auto& e = ads_->Events(AdKind::Rewarded);
    Hook(e.loaded, [this](const std::string& unit, const AdInfo& info) {
        engine::Log::Info("Rewarded ad loaded");
        AnalyticsAdEvent(GAAdAction::Loaded, GAAdType::RewardedVideo, unit);
        AdRevenueReporter::TrackAdLoadedLatency(info);
        rewardedBackoff_.OnLoaded();
        rewardedRetryAttempt = 0;
    });
    Hook(e.loadFailed, [this](const std::string& unit, const AdErrorInfo& error) {
        // Same retry scheme as for interstitials, with a separate backoff, so failures of one kind
        // do not lengthen the delays of the other.
        const float delay = rewardedBackoff_.OnLoadFailed();
        rewardedRetryAttempt = rewardedBackoff_.Attempt();
        engine::Log::Info("Rewarded ad failed to load with error code: " + error.codeName);
        AdRevenueReporter::TrackAdLoadFailedLatency(unit, "Rewarded", error);
        AnalyticsAdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, unit);
        Invoke([this] { LoadRewardedAd(); }, delay);
    });
    Hook(e.displayed, [](const std::string& unit, const AdInfo&) {
        engine::Log::Info("Rewarded ad displayed");
        AnalyticsAdEvent(GAAdAction::Show, GAAdType::RewardedVideo, unit);
    });
    Hook(e.displayFailed, [this](const std::string& unit, const AdErrorInfo& error, const AdInfo&) {
        engine::Log::Info("Rewarded ad failed to display with error code: " + error.codeName);
        AnalyticsAdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, unit);
        LoadRewardedAd();
        // The other two slots are emptied before the callback runs. The callback may start another
        // rewarded show, and clearing afterwards would wipe the callbacks of that new show.
        onRewardCallback = nullptr;
        onClosedNoRewardCallback = nullptr;
        if (auto callback = Take(onRewardFailedCallback)) callback();
    });
    Hook(e.clicked, [](const std::string& unit, const AdInfo&) {
        engine::Log::Info("Rewarded ad clicked");
        AnalyticsAdEvent(GAAdAction::Clicked, GAAdType::RewardedVideo, unit);
    });
    Hook(e.revenuePaid, [](const std::string& unit, const AdInfo& info) {
        engine::Log::Info("reward revenue paid event");
        TrackRevenue(unit, info);
    });
    Hook(e.rewardReceived, [this](const std::string& unit, const platform::AdReward&, const AdInfo&) {
        rewardGranted = true;
        engine::Log::Info("Rewarded ad received reward");
        // A false result means this show has already been answered, for example because its grace
        // period ran out. Going on would answer it again and count another watched ad.
        if (!reward_.OnRewardReceived()) {
            engine::Log::Warning("Rewarded ad reward arrived after the show was decided; ignored");
            return;
        }
        // Cleared ahead of the reward callback, which may itself start a new show and fill these
        // slots.
        onClosedNoRewardCallback = nullptr;
        onRewardFailedCallback = nullptr;
        if (auto callback = Take(onRewardCallback)) callback();
        AnalyticsAdEvent(GAAdAction::RewardReceived, GAAdType::RewardedVideo, unit);
        CountWatchedAd();
    });
    Hook(e.hidden, [this](const std::string&, const AdInfo& info) {
        engine::Log::Info("Rewarded ad dismissed");
        // The next load does not wait for the reward decision, since loading touches none of the
        // callback slots.
        LoadRewardedAd();
        // Closed before any reward: wait a moment for a late reward report before deciding.
        if (reward_.OnHidden()) rewardGrace_ = Invoke([this] { SettleReward(); }, kRewardGraceSeconds, true);
        AdRevenueReporter::TrackWatchTime(
            info, WatchTimeSeconds(engine::Time::realtimeSinceStartup(), showStartTime));
        rewardGranted = false;
    });
    LoadRewardedAd();
}

// Ends a closed rewarded show as unrewarded, unless it is already decided. It runs from the grace
// timer, or earlier when ShowRewardedAd needs the slots. For an ad closed at 10.0 s the timer is
// due at 10.5 s; a reward accepted at 10.3 s has emptied the slots by then, so no second answer
// goes out.
void ApplovinMaxController::SettleReward() {
    // Matters when the call comes from ShowRewardedAd: a timer left running would fire during the
    // next show and could settle it too early.
    rewardGrace_.Cancel();
    if (!reward_.Settle()) return;
    // Emptied before the callback below for the same reason as in the failure handler: it may
    // begin a new show.
    onRewardCallback = nullptr;
    onRewardFailedCallback = nullptr;
    if (auto callback = Take(onClosedNoRewardCallback)) callback();
}

void ApplovinMaxController::SetUpBanner() {
    // Banners have no Load call or retry timer in this class. The view is created once here, and
    // ShowBanner and HideBanner then switch it on and off.
    if (bannerAdUnitId.empty()) return;
    auto& e = ads_->Events(AdKind::Banner);
    Hook(e.loaded, [](const std::string& unit, const AdInfo& info) {
        engine::Log::Info("banner loaded event");
        AdRevenueReporter::TrackAdLoadedLatency(info);
        AnalyticsAdEvent(GAAdAction::Loaded, GAAdType::Banner, unit);
    });
    Hook(e.loadFailed, [](const std::string& unit, const AdErrorInfo& error) {
        engine::Log::Info("banner load failed");
        AdRevenueReporter::TrackAdLoadFailedLatency(unit, "Banners", error);
        AnalyticsAdEvent(GAAdAction::FailedShow, GAAdType::Banner, unit);
    });
    Hook(e.clicked, [](const std::string& unit, const AdInfo&) {
        engine::Log::Info("banner clicked event");
        AnalyticsAdEvent(GAAdAction::Clicked, GAAdType::Banner, unit);
    });
    Hook(e.revenuePaid, [](const std::string& unit, const AdInfo& info) {
        engine::Log::Info("banner revenue paid event");
        TrackRevenue(unit, info);
    });
    ads_->CreateAdView(AdKind::Banner, bannerAdUnitId, bannerPosition);
    // An empty placement is not sent, which leaves the service's own choice in force.
    if (!bannerPlacement.empty()) ads_->SetAdViewPlacement(AdKind::Banner, bannerAdUnitId, bannerPlacement);
    if (useBannerAdaptive)
        ads_->SetAdViewExtraParameter(AdKind::Banner, bannerAdUnitId, "adaptive_banner", "true");
    ads_->SetAdViewBackgroundColor(AdKind::Banner, bannerAdUnitId, platform::AdColor{0, 0, 0, 0});
}

void ApplovinMaxController::SetUpMrec() {
    if (mrecAdUnitId.empty()) return;
    auto& e = ads_->Events(AdKind::MRec);
    Hook(e.loaded, [this](const std::string&, const AdInfo& info) {
        engine::Log::Info("mrec loaded event");
        // Kept up to date by the load events because IsMrecAvailable answers from this flag
        // instead of asking the service through Ready.
        isMrecLoaded = true;
        AdRevenueReporter::TrackAdLoadedLatency(info);
    });
    Hook(e.loadFailed, [this](const std::string& unit, const AdErrorInfo& error) {
        engine::Log::Info("mrec load failed event");
        isMrecLoaded = false;
        AdRevenueReporter::TrackAdLoadFailedLatency(unit, "MRECs", error);
    });
    Hook(e.clicked, [](const std::string&, const AdInfo&) { engine::Log::Info("mrec clicked event"); });
    Hook(e.revenuePaid, [](const std::string& unit, const AdInfo& info) {
        engine::Log::Info("mrec revenue paid event");
        TrackRevenue(unit, info);
    });
    ads_->CreateAdView(AdKind::MRec, mrecAdUnitId, mrecPosition);
    if (!mrecPlacement.empty()) ads_->SetAdViewPlacement(AdKind::MRec, mrecAdUnitId, mrecPlacement);
}

void ApplovinMaxController::CountWatchedAd() {
    // The new count is written first and then read back from the store for the milestone: with 4
    // stored, 5 is written before the milestone is checked.
    adPrefs->SetWatchAdCount(adPrefs->watchAdCount + 1);
    AdRevenueReporter::TrackWatchMilestone(adPrefs->watchAdCount);
}

// ---- shows ----

bool ApplovinMaxController::Ready(AdKind kind, const std::string& unit) const {
    // The order of the tests matters: the service is asked last, so it is neither called through a
    // null pointer nor given an empty unit id.
    return ads_ != nullptr && !unit.empty() && ads_->IsReady(kind, unit);
}

// The callback is stored only if a show really starts. Otherwise it is called before this method
// returns, with the gate's reason or with AdNotAvailable. Callers must therefore be ready for an
// answer during the call itself.
void ApplovinMaxController::ShowInterstitial(ResultCallback callback, const std::string& placement) {
    if (GateOpen(Gate())) {
        if (Ready(AdKind::Interstitial, interstitialAdUnitId)) {
            // The slot, the flag and the start time are set before Show, because the service's
            // events read them and may arrive during that call.
            interstitialCallback = std::move(callback);
            isShowingFullscreen = true;
            showStartTime = engine::Time::realtimeSinceStartup();
            ads_->Show(AdKind::Interstitial, interstitialAdUnitId, placement);
        } else if (callback) {
            callback(AdResult::AdNotAvailable);
        }
        return;
    }
    if (callback) callback(GateReasons(Gate()));
}

void ApplovinMaxController::ShowInterstitialWithScreenText(ResultCallback callback,
                                                           const std::string& placement) {
    // Gate and readiness are checked before the notice opens, so it does not come up for an ad
    // that cannot follow. ShowInterstitial checks both again later, as things may change while the
    // notice opens.
    if (!GateOpen(Gate())) {
        if (callback) callback(GateReasons(Gate()));
        return;
    }
    if (!Ready(AdKind::Interstitial, interstitialAdUnitId)) {
        if (callback) callback(AdResult::AdNotAvailable);
        return;
    }
    if (noticeBusy_) {
        // The notice is already on its way up for an earlier caller, and only one
        // ad can show behind it: this caller waits for the same ad and hears its
        // result, instead of taking the first caller's place.
        if (callback) noticeWaiters_.push_back(std::move(callback));
        return;
    }
    // The caller's callback waits here and not in interstitialCallback, because that slot will
    // hold the wrapper that closes the notice first.
    pendingNoticeCallback = std::move(callback);
    isShowingFullscreen = true;
    noticeForOpenAd_ = false;
    // ShowInterstitial calls this wrapper on its refusal paths too, so the notice also comes down
    // when the ad is no longer available by then.
    OpenNoticeThen([this, placement] {
        ShowInterstitial([this](AdResult result) { CloseNoticeAndReport(result); }, placement);
    });
}

void ApplovinMaxController::OpenNoticeThen(std::function<void()> afterOneFrame) {
    // Stays true until CloseNoticeAndReport has finished closing. Whatever is passed in must
    // therefore end in that method, or later requests with a notice would keep waiting.
    noticeBusy_ = true;
    engine::Ref<ApplovinMaxController> self(*this);
    auto start = [self, afterOneFrame] {
        // The further wait after the notice has opened lets it appear before the ad covers it.
        // Without a notice the same route is taken, so the ad still starts later and not inside
        // the caller's call.
        if (self) self->StartRoutine(AfterOneRealtimeFrame(afterOneFrame), "NoticeThenAd");
    };
    if (inform) {
        inform->Open(start);
    } else {
        start();
    }
}

// Takes the notice down first and reports afterwards, so callers do not resume behind it. The
// checked reference covers the controller being destroyed while the notice closes.
void ApplovinMaxController::CloseNoticeAndReport(AdResult result) {
    engine::Ref<ApplovinMaxController> self(*this);
    auto report = [self, result] {
        if (!self) return;
        // Lowered before any callback runs, so a callback that asks for another ad with a notice
        // starts a new round instead of joining the waiting list.
        self->noticeBusy_ = false;
        // Callers who asked for an interstitial while the notice was up for an app-open ad saw
        // no interstitial: they hear that none was available, not the app-open ad's result.
        const AdResult waitersResult = self->noticeForOpenAd_ ? AdResult::AdNotAvailable : result;
        self->noticeForOpenAd_ = false;
        // Everyone is taken out first: a callback may well ask for the next ad.
        std::vector<ResultCallback> waiting = std::move(self->noticeWaiters_);
        self->noticeWaiters_.clear();
        // Say A opened the notice and B and C asked while it was up: a completed interstitial
        // gives A, B and C Completed, in that order. If the notice was for an app-open ad there is
        // no A, and B and C hear AdNotAvailable.
        if (auto callback = Take(self->pendingNoticeCallback)) callback(result);
        for (auto& callback : waiting) callback(waitersResult);
    };
    if (inform) {
        inform->Close(report);
    } else {
        report();
    }
}

void ApplovinMaxController::ShowRewardedAd(Callback onReward, Callback onClosedNoReward, Callback onFailed,
                                           const std::string& placement) {
    // The gate is not consulted, so rewarded ads can be shown with isNoAd set or turnOnAd false.
    // They need the finished set-up and a ready ad.
    if (isInitialized_ && Ready(AdKind::Rewarded, rewardAdUnitId)) {
        // A show still in its grace period ends now without a reward: its caller
        // must hear back before its callbacks make way for this show's.
        SettleReward();
        isShowingFullscreen = true;
        onRewardCallback = std::move(onReward);
        onClosedNoRewardCallback = std::move(onClosedNoReward);
        onRewardFailedCallback = std::move(onFailed);
        // Begins a new decision after the old one was settled above and before Show, so the events
        // that follow are judged as part of this show.
        reward_.Begin();
        rewardGranted = false;
        showStartTime = engine::Time::realtimeSinceStartup();
        ads_->Show(AdKind::Rewarded, rewardAdUnitId, placement);
        return;
    }
    // Nothing was stored on this path, so an earlier show still in its grace period keeps its
    // callbacks and its timer.
    if (onFailed) onFailed();
}

void ApplovinMaxController::ShowOpenAdIfAvailable(ResultCallback callback, const std::string& placement) {
    if (!GateOpen(Gate())) {
        // A closed gate is answered with Unknown here, not with the detailed reason the
        // interstitial methods give.
        if (callback) callback(AdResult::Unknown);
        return;
    }
    if (Ready(AdKind::AppOpen, openAdUnitId)) {
        openAdCallback = std::move(callback);
        ads_->Show(AdKind::AppOpen, openAdUnitId, placement);
        return;
    }
    if (callback) callback(AdResult::AdNotAvailable);
    // The caller has already been told that no ad is available; this load serves a later request.
    if (ads_ && !openAdUnitId.empty()) ads_->Load(AdKind::AppOpen, openAdUnitId);
}

void ApplovinMaxController::OnApplicationFocus(bool focused) {
    if (!focused) return;
    // A one-time pass: the first focus gained after a full-screen ad is the player coming back
    // from it, not from another app. The flag is used up there, so the next focus gain may open an
    // app-open ad. EnableExceptFocusAd sets the same pass for other interruptions.
    if (isShowingFullscreen) {
        isShowingFullscreen = false;
        return;
    }
    // A notice already up belongs to an ad on its way; opening it again would
    // drop the callback of that opening.
    if (noticeBusy_) return;
    // focusAd starts false, so this stays off until SetFocusAd(true). Availability is checked
    // first, so the notice does not open without an ad to follow.
    if (focusAd && !isNoAd && turnOnAd && IsOpenAdAvailable()) {
        // Set before the notice opens, so interstitial callers who join the wait are later told
        // that no interstitial was shown.
        noticeForOpenAd_ = true;
        OpenNoticeThen(
            [this] { ShowOpenAdIfAvailable([this](AdResult result) { CloseNoticeAndReport(result); }, ""); });
    }
}

// Leaves isNoAd and turnOnAd out of account: true means an ad is loaded, but ShowInterstitial can
// still refuse it.
bool ApplovinMaxController::IsInterstitialAvailable() const {
    return isInitialized_ && Ready(AdKind::Interstitial, interstitialAdUnitId);
}
bool ApplovinMaxController::IsRewardAdAvailable() const {
    return isInitialized_ && Ready(AdKind::Rewarded, rewardAdUnitId);
}
bool ApplovinMaxController::IsOpenAdAvailable() const {
    return isInitialized_ && Ready(AdKind::AppOpen, openAdUnitId);
}
bool ApplovinMaxController::IsMrecAvailable() const {
    return isInitialized_ && isMrecLoaded;
}

void ApplovinMaxController::ShowBanner() {
    // isInitialized_ also vouches for ads_: it turns true in OnConsentResult, which is reached
    // through the service's own ready event.
    if (isNoAd || !turnOnAd || !isInitialized_ || bannerAdUnitId.empty()) return;
    ads_->ShowAdView(AdKind::Banner, bannerAdUnitId);
}

void ApplovinMaxController::HideBanner() {
    // isNoAd and turnOnAd are left out on purpose of the check: SetIsNoAd sets isNoAd before it
    // hides the views, and a test for it here would leave them on screen.
    if (!isInitialized_ || bannerAdUnitId.empty()) return;
    ads_->HideAdView(AdKind::Banner, bannerAdUnitId);
}

void ApplovinMaxController::ShowMREC(const std::string& placement) {
    if (isNoAd || !turnOnAd || !isInitialized_ || mrecAdUnitId.empty()) return;
    // A placement given here stays in force for later calls with an empty one, replacing
    // mrecPlacement.
    if (!placement.empty()) ads_->SetAdViewPlacement(AdKind::MRec, mrecAdUnitId, placement);
    ads_->ShowAdView(AdKind::MRec, mrecAdUnitId);
}

void ApplovinMaxController::HideMREC() {
    if (!isInitialized_ || mrecAdUnitId.empty()) return;
    ads_->HideAdView(AdKind::MRec, mrecAdUnitId);
}

void ApplovinMaxController::SetBannerPlacement(const std::string& placement) {
    if (ads_ && !bannerAdUnitId.empty()) ads_->SetAdViewPlacement(AdKind::Banner, bannerAdUnitId, placement);
}

platform::AdRect ApplovinMaxController::LayoutOfBanner() const {
    // Without a service the caller gets a default rectangle, so layout code needs no null check.
    return ads_ ? ads_->GetAdViewLayout(AdKind::Banner, bannerAdUnitId) : platform::AdRect{};
}

platform::AdRect ApplovinMaxController::LayoutOfMrec() const {
    return ads_ ? ads_->GetAdViewLayout(AdKind::MRec, mrecAdUnitId) : platform::AdRect{};
}

void ApplovinMaxController::SetIsNoAd(bool value) {
    // Stored before the views are switched, because ShowBanner reads it and would refuse while it
    // is still true. Turning ads back on restores the banner; the medium rectangle returns with
    // the next ShowMREC call.
    isNoAd = value;
    if (value) {
        HideBanner();
        HideMREC();
        EnableCoverBanner(false);
    } else {
        ShowBanner();
        EnableCoverBanner(true);
    }
}

void ApplovinMaxController::EnableCoverBanner(bool enabled) {
    if (inform) inform->SetBannerCoverActive(enabled);
}

void ApplovinMaxController::ShowTestSuit() {
    if (!isInitialized_) return;
    // A static method has no ads_ to use, so it takes the service from the current set.
    if (auto* ads = platform::Services::Current().adMediation) ads->ShowMediationDebugger();
}

void ApplovinMaxController::LoadInterstitial() {
    // The guard matters because this is public and also runs from delayed retries, so it can be
    // called without a service or unit id.
    if (ads_ && !interstitialAdUnitId.empty()) ads_->Load(AdKind::Interstitial, interstitialAdUnitId);
}

void ApplovinMaxController::LoadRewardedAd() {
    if (ads_ && !rewardAdUnitId.empty()) ads_->Load(AdKind::Rewarded, rewardAdUnitId);
}

}  // namespace Kel::Ad
