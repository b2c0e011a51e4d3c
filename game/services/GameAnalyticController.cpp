#include "game/services/GameAnalyticController.h"

#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Screen.h"
#include "game/services/AdmobController.h"
#include "game/services/AnalyticsEventSender.h"
#include "game/services/ApplovinMaxController.h"
#include "game/services/GameAnalyticRemoteTestUI.h"
#include "game/services/PlayOnLogoAd.h"
#include "game/services/model/TrackingEvents.h"
#include "platform/Services.h"

namespace Kel::Analytic {
namespace {

// Applies the record's ad switches to whichever ad controllers exist.
class ControllerAdSwitches : public RemoteConfig::RemoteAdSwitches {
public:
    void SetTurnOnAd(bool on) override {
        if (auto ads = Ad::ApplovinMaxController::Instance()) ads->SetTurnOnAd(on);
        // The audio logo ads follow the same switch as every other ad.
        if (auto logo = PlayOnLogoAd::Instance()) logo->SetTurnOnAd(on);
    }
    void SetFocusAd(bool on) override {
        if (auto ads = Ad::ApplovinMaxController::Instance()) ads->SetFocusAd(on);
    }
    void ShowBanner() override {
        if (auto ads = Ad::ApplovinMaxController::Instance()) ads->ShowBanner();
    }
    void SetCollapsibleAdOn(bool on) override {
        if (auto banner = Ad::AdmobController::Instance()) banner->SetIsAdOn(on);
    }
    void HideCollapsibleBanner() override {
        if (auto banner = Ad::AdmobController::Instance()) banner->HideBanner();
    }
};

}  // namespace

void GameAnalyticController::InitSingleton() {
    // The record exists from here on, before any other component's Start can read it.
    adSwitches_ = std::make_unique<ControllerAdSwitches>();
    remote_ = std::make_unique<RemoteConfig::GameAnalyticRemoteConfig>(
        [](const std::string& key, const std::string& fallback) {
            auto* service = platform::Services::Current().gameAnalytics;
            return service ? service->GetRemoteConfigsValueAsString(key, fallback) : fallback;
        },
        adSwitches_.get());
}

void GameAnalyticController::Start() {
    firstOpen_ = std::make_unique<FirstOpenFlag>();
    RemoteConfig::GameAnalyticRemoteConfig* record = remote_.get();
    adsInitializedToken_ =
        Ad::ApplovinMaxController::OnInitializedEvent.Subscribe([record] { record->OnAdSDKInit(); });
    if (auto* service = platform::Services::Current().gameAnalytics) {
        updatedToken_ = service->SubscribeRemoteConfigsUpdated([record] {
            // A value that does not convert ends this update; the values before it apply and the
            // rest keep what they had. It is the remote's fault, not the game's: a warning.
            try {
                record->MyOnRemoteConfigsUpdateFunction();
            } catch (const std::runtime_error& e) {
                engine::Log::Warning(std::string("Remote configuration update stopped: ") + e.what());
            }
        });
        service->SetEnabledManualSessionHandling(false);
        service->Initialize();
    } else {
        engine::Log::Warning("No game analytics service; remote values keep their start values");
    }
    // The first open is this launch's own fact, not the service's: it is reported
    // (where a service listens) and then cleared either way, or every later
    // launch would still count as the first.
    Invoke([this] { FirstOpenStep(); }, kFirstOpenDelay);
}

void GameAnalyticController::OnDestroy() {
    if (adsInitializedToken_) Ad::ApplovinMaxController::OnInitializedEvent.Unsubscribe(adsInitializedToken_);
    if (auto* service = platform::Services::Current().gameAnalytics; service && updatedToken_) {
        service->UnsubscribeRemoteConfigsUpdated(updatedToken_);
    }
    adsInitializedToken_ = 0;
    updatedToken_ = 0;
}

void GameAnalyticController::FirstOpenStep() {
    for (const auto& event : TrackingEvents::FirstOpenEvents(firstOpen_->isFirstOpen, engine::Screen::width(),
                                                             engine::Screen::height())) {
        AnalyticsEventSender::TrackDesignEventFields(event.id, event.fields);
    }
    firstOpen_->SetFirstOpen(false);
}

const RemoteConfig::GameAnalyticRemoteConfig& GameAnalyticController::RemoteOrDefaults() {
    if (auto controller = Instance(); controller && controller->remote_) return *controller->remote_;
    static const RemoteConfig::GameAnalyticRemoteConfig startValues;
    static bool logged = false;
    if (!logged) {
        logged = true;
        engine::Log::Warning("No analytics controller; remote values read as their start values");
    }
    return startValues;
}

GameAnalyticController::GameAnalyticController() : unitTestTemplate(GARemoteUnitTest) {}

void GameAnalyticController::UnitTest() {
    if (!unitTestTemplate) return;
    engine::GameObject& view = engine::Instantiate(unitTestTemplate);
    if (auto* ui = view.GetComponent<GameAnalyticRemoteTestUI>()) ui->Spawn(remote_->UnitTest());
}

}  // namespace Kel::Analytic
