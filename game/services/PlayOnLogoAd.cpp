/*
 * Drives one audio logo unit from service set-up to revenue report. Awake claims the instance
 * slot, subscribes and initializes the service; its finished callback applies the privacy settings
 * and creates the unit, whose events then keep the availability flag, the game's sound and the
 * reports up to date. Showing an ad takes hold of the game's audio, and closing, blocking, a time
 * limit or destruction gives it back. Callbacks check a shared alive flag before they touch the
 * component.
 */
#include "game/services/PlayOnLogoAd.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "game/services/AnalyticsEventSender.h"
#include "platform/DeviceServices.h"
#include "platform/Services.h"

namespace {

// std::to_string writes six decimals, so 1.5 arrives as "1.500000" and leaves as "1.5". The point
// stops the zero stripping, which keeps 10 as "10" and not "1".
std::string Trimmed(double value) {
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// A centred rectangle of the canvas as the service places logos: in the
// 1080 x 1920 reference frame, from its top-left corner.
engine::Rect ReferenceRect(const engine::Ref<engine::Transform>& transform) {
    // The canvas measures from its centre with y up, the service from the top-left with y down,
    // hence the minus on y. A 160 x 160 logo at (100, -200) gives x = 540 + 100 - 80 = 560 and y =
    // 960 + 200 - 80 = 1080.
    const auto* rect = engine::RectOf(transform->gameObject());
    if (rect == nullptr) return {};
    const engine::Vector2 at = rect->anchoredPosition();
    const engine::Vector2 size = rect->sizeDelta();
    return {540.f + at.x - size.x * 0.5f, 960.f - at.y - size.y * 0.5f, size.x, size.y};
}

}  // namespace

platform::AudioAdService* PlayOnLogoAd::Service() const {
    return service ? service : platform::DeviceServices::Current().audioAd;
}

void PlayOnLogoAd::Awake() {
    // A duplicate destroys its own object and stops before subscribing, so the service is set up
    // by the first instance alone.
    if (instance_ != nullptr && instance_ != engine::Ref<PlayOnLogoAd>(this)) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = engine::Ref<PlayOnLogoAd>(this);
    engine::DontDestroyOnLoad(gameObject());
    platform::AudioAdService* audio = Service();
    if (audio == nullptr) {
        engine::Log::Info("No audio-ad service; audio logo ads stay off");
        return;
    }
    // The service calls back through the alive token: a callback after this
    // component is gone does nothing.
    audio->onInitializationFailed.Subscribe([alive = alive_](const std::string& message) {
        if (*alive) engine::Log::Error("Play On error: " + message);
    });
    // Both handlers are subscribed before Initialize, so a result reported during that call is not
    // missed.
    audio->onInitializationFinished.Subscribe([this, alive = alive_] {
        if (*alive) OnInitFinished();
    });
    audio->SetLogLevel(logLvl);
    audio->SetIsChildDirected(isChildDirect);
    // A key set in the scene wins; the installed one only fills an empty field.
    if (apiKey.empty()) apiKey = platform::DeviceServices::Current().audioAdApiKey;
    audio->Initialize(apiKey);
}

void PlayOnLogoAd::OnDestroy() {
    *alive_ = false;
    // A destroyed duplicate must not clear the slot that belongs to the first instance.
    if (instance_ == engine::Ref<PlayOnLogoAd>(this)) instance_ = nullptr;
    if (adUnit_) adUnit_->CloseAd();
    adUnit_.reset();
    ResumeGameAudio();
}

bool PlayOnLogoAd::IsInitialized() const {
    const platform::AudioAdService* audio = Service();
    return audio != nullptr && audio->IsInitialized();
}

// The privacy answer is given to the service before the unit is created, so the unit never exists
// without it. With no consent service, the GDPR answer is no.
void PlayOnLogoAd::OnInitFinished() {
    engine::Log::Info("Play On init successful.");
    platform::AudioAdService* audio = Service();
    switch (audio->GetRegulationType()) {
        case platform::AudioAdRegulation::Ccpa:
            audio->SetDoNotSell(true);
            break;
        case platform::AudioAdRegulation::Gdpr: {
            // The player's own answer from the consent flow, never a blanket yes.
            const platform::ConsentService* consent = platform::Services::Current().consent;
            audio->SetGdprConsent(consent != nullptr &&
                                  consent->Status() == platform::ConsentStatus::Obtained);
            break;
        }
        case platform::AudioAdRegulation::None:
            break;
    }
    CreateAdUnit();
}

void PlayOnLogoAd::CreateAdUnit() {
    platform::AudioAdService* audio = Service();
    // The old unit is closed before it is replaced, so a repeated initialization does not leave
    // two logos open.
    if (adUnit_) adUnit_->CloseAd();
    adUnit_ = audio->CreateAdUnit(adType);
    if (!adUnit_) return;

    // Placement goes from most to least specific: the anchor object, then the logo's rectangle if
    // its canvas is set too, then the plain offsets and size.
    if (adUnitAnchor) {
        const engine::Rect r = ReferenceRect(adUnitAnchor);
        adUnit_->LinkToAnchor(r.x, r.y, r.width, r.height);
    } else if (cvsLogoAd && tfmLogoAd) {
        const engine::Rect r = ReferenceRect(tfmLogoAd);
        adUnit_->LinkToRect(adLocation, r.x, r.y, r.width, r.height);
    } else {
        adUnit_->SetPosition(adLocation, location[0], location[1], logoAdSize);
    }

    // The unit's handlers hold the token weakly and count as dead both when it is gone and when
    // OnDestroy has set it to false.
    std::weak_ptr<bool> alive = alive_;
    auto live = [alive] {
        auto a = alive.lock();
        return a && *a;
    };
    adUnit_->onClick.Subscribe([live] {
        if (live()) engine::Log::Info("play on logo ad on click");
    });
    adUnit_->onClose.Subscribe([this, live] {
        if (live()) OnClosed();
    });
    adUnit_->onImpression.Subscribe([this, live](const platform::AudioAdImpression& impression) {
        if (live()) OnImpression(impression);
    });
    adUnit_->onReward.Subscribe([live](float reward) {
        if (live()) engine::Log::Info("play on logo reward: " + Trimmed(reward));
    });
    adUnit_->onShow.Subscribe([live] {
        if (live()) engine::Log::Info("play on logo ad on show");
    });
    adUnit_->onBlocked.Subscribe([this, live] {
        if (!live()) return;
        engine::Log::Info("play on logo ad blocked");
        ResumeGameAudio();
    });
    adUnit_->onAvailabilityChanged.Subscribe([this, live](bool available) {
        if (!live()) return;
        engine::Log::Info(std::string("play on logo is available: ") + (available ? "True" : "False"));
        isAvailable = available;
    });
}

void PlayOnLogoAd::ShowLogoAd() {
    if (!(isAvailable && !isNoAd_ && turnOnAd_)) return;
    shownAt_ = engine::Time::unscaledTimeAsDouble();
    showStartTime = static_cast<float>(shownAt_);
    // The hold is taken before ShowAd, so a blocked event raised during that call finds it and
    // releases it.
    PauseGameAudio();
    // An ad that never reports its end must not keep the game silent.
    const int show = ++showCount_;
    Invoke(
        [this, show] {
            // The number ties the timer to its own show. If show 1 starts at 0 s and closes at 10
            // s, and show 2 starts at 20 s, the timer firing at 30 s carries 1 while the count is
            // 2, so it leaves the second ad's silence alone.
            if (show == showCount_ && holdingAudio_) {
                engine::Log::Warning("The audio logo ad did not close in time; the game's sound comes back");
                ResumeGameAudio();
            }
        },
        kAudioResumeLimitSeconds, true);
    if (adUnit_) adUnit_->ShowAd();
}

void PlayOnLogoAd::CloseLogoAd() {
    ResumeGameAudio();
    if (adUnit_) adUnit_->CloseAd();
}

void PlayOnLogoAd::OnApplicationPause(bool paused) {
    if (platform::AudioAdService* audio = Service()) audio->OnApplicationPause(paused);
}

// Rounds up, so 12.3 s counts as 13, while 12.0000004 s stays 12. A close time earlier than the
// show time counts as 0.
int PlayOnLogoAd::WatchSeconds(double shownAt, double closedAt) {
    const double spent = std::max(0.0, closedAt - shownAt);
    // A hair of clock noise over a whole second is not another second.
    return static_cast<int>(std::ceil(spent - 1e-6));
}

void PlayOnLogoAd::PauseGameAudio() {
    // The flag makes pausing and resuming safe to repeat: a close request followed by the close
    // event resumes once, and audio that this class did not pause is never resumed by it.
    if (holdingAudio_) return;
    holdingAudio_ = true;
    engine::Audio::SetPaused(true);
}

void PlayOnLogoAd::ResumeGameAudio() {
    if (!holdingAudio_) return;
    holdingAudio_ = false;
    engine::Audio::SetPaused(false);
}

void PlayOnLogoAd::OnClosed() {
    engine::Log::Info("play on logo ad on close");
    ResumeGameAudio();
    // Uses the double, not showStartTime: after about 100000 s a float can only step by roughly
    // 0.008 s, enough to push a whole second up to the next.
    const int seconds = WatchSeconds(shownAt_, engine::Time::unscaledTimeAsDouble());
    engine::Log::Info("spent watch ad time: " + std::to_string(seconds) + "s");
    // The unit's id names the ad; the application key stays out of telemetry.
    AnalyticsEventSender::TrackDesignEventFields("watch_ad_spent_time",
                                                 {{"ad_unit_id", adUnit_ ? adUnit_->UnitId() : std::string()},
                                                  {"ad_type", "audio ad"},
                                                  {"network_name", "null"},
                                                  {"placement", "null"},
                                                  {"network_placement", "null"},
                                                  {"watch_time", std::to_string(seconds)}});
}

void PlayOnLogoAd::OnImpression(const platform::AudioAdImpression& impression) {
    engine::Log::Info("play on logo ad impression: " + Trimmed(impression.revenue));
    platform::AttributionService* attribution = platform::Services::Current().attribution;
    if (attribution == nullptr) return;
    platform::AdRevenueRecord record;
    record.adPlatform = Service() ? Service()->NetworkName() : std::string();
    record.currency = "USD";
    // The recorded amount is a thousandth of the reported figure, so 2.5 becomes 0.0025 USD, while
    // the log line above shows the undivided 2.5.
    record.revenue = impression.revenue / 1000.0;
    record.parameters = {{"ad_placement_name", impression.placementId}, {"ad_type", impression.adType}};
    attribution->TrackAdRevenue(record);
}
