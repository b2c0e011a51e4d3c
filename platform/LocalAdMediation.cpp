#include "platform/LocalAdMediation.h"

#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace platform {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::MRec:
            return "mrec";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::AppOpen:
            return "appOpen";
    }
    return "";
}

const char* AdFormatLabel(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "BANNER";
        case AdKind::MRec:
            return "MREC";
        case AdKind::Interstitial:
            return "INTER";
        case AdKind::Rewarded:
            return "REWARDED";
        case AdKind::AppOpen:
            return "APPOPEN";
    }
    return "";
}

namespace {

bool IsAdView(AdKind kind) {
    return kind == AdKind::Banner || kind == AdKind::MRec;
}

AdErrorInfo NoFill(int64_t latency) {
    return AdErrorInfo{204, "NoFill", "No Fill", AdWaterfall{{"Local: no fill"}, latency}};
}

}  // namespace

LocalAdMediation::LocalAdMediation(ServiceSettings settings, AdPresenter& presenter, MainThreadQueue& queue)
    : settings_(std::move(settings)), presenter_(presenter), queue_(queue) {}

LocalAdMediation::~LocalAdMediation() = default;

void LocalAdMediation::Later(double seconds, std::function<void()> call) {
    // Calls still queued when this service is gone are dropped.
    std::weak_ptr<int> life = life_;
    queue_.PostDelayed(seconds, [life, call = std::move(call)] {
        if (!life.expired()) call();
    });
}

bool LocalAdMediation::Draw(double rate) const {
    if (rate >= 1.0) return true;
    if (rate <= 0.0) return false;
    return engine::Random::Range(0.f, 1.f) < rate;
}

void LocalAdMediation::InitializeSdk() {
    if (initialized_) {
        // Asking again after the start-up answers again, so a late listener still hears it.
        Later(0.0, [this] { onSdkInitialized.Invoke(); });
        return;
    }
    if (initializing_) return;
    initializing_ = true;
    Later(settings_.initDelaySeconds, [this] {
        initialized_ = true;
        initializing_ = false;
        engine::Log::Info("[local ad] mediation initialised" +
                          std::string(ageRestricted_ ? " (age restricted)" : "") +
                          (doNotSell_ ? " (do not sell)" : ""));
        onSdkInitialized.Invoke();
    });
}

AdInfo LocalAdMediation::InfoFor(AdKind kind, const std::string& adUnitId,
                                 const std::string& placement) const {
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = AdFormatLabel(kind);
    info.networkName = "Local";
    info.networkPlacement = adUnitId;
    info.placement = placement;
    info.revenue = settings_.revenuePerImpression;
    info.revenuePrecision = "estimated";
    info.waterfall.latencyMillis = static_cast<int64_t>(settings_.Simulation(kind).loadDelaySeconds * 1000.0);
    info.waterfall.networkResponses = {"Local: filled"};
    return info;
}

void LocalAdMediation::CreateAdView(AdKind kind, const std::string& adUnitId, AdViewPosition position) {
    if (!IsAdView(kind) || adUnitId.empty()) return;
    Unit& unit = units_[{kind, adUnitId}];
    unit.created = true;
    unit.position = position;
    LoadAdView(kind, adUnitId);
}

void LocalAdMediation::LoadAdView(AdKind kind, const std::string& adUnitId) {
    const AdSimulation& sim = settings_.Simulation(kind);
    units_[{kind, adUnitId}].loading = true;
    Later(sim.loadDelaySeconds, [this, kind, adUnitId] {
        Unit& unit = units_[{kind, adUnitId}];
        if (!unit.created) return;
        unit.loading = false;
        const AdSimulation& sim = settings_.Simulation(kind);
        if (Draw(sim.fillRate)) {
            unit.ready = true;
            unit.paidThisLoad = false;
            Events(kind).loaded.Invoke(adUnitId, InfoFor(kind, adUnitId, unit.placement));
            if (unit.visible) ShowAdView(kind, adUnitId);
        } else {
            Events(kind).loadFailed.Invoke(adUnitId,
                                           NoFill(static_cast<int64_t>(sim.loadDelaySeconds * 1000)));
            // Ad views retry on their own, as the real service does.
            Later(std::max(10.0, sim.loadDelaySeconds), [this, kind, adUnitId] {
                if (units_[{kind, adUnitId}].created) LoadAdView(kind, adUnitId);
            });
        }
    });
}

void LocalAdMediation::SetAdViewPlacement(AdKind kind, const std::string& adUnitId,
                                          const std::string& placement) {
    units_[{kind, adUnitId}].placement = placement;
}

void LocalAdMediation::SetAdViewExtraParameter(AdKind kind, const std::string& adUnitId,
                                               const std::string& key, const std::string& value) {
    units_[{kind, adUnitId}].extras[key] = value;
}

void LocalAdMediation::SetAdViewBackgroundColor(AdKind, const std::string&, AdColor) {}

void LocalAdMediation::ShowAdView(AdKind kind, const std::string& adUnitId) {
    auto it = units_.find({kind, adUnitId});
    if (it == units_.end() || !it->second.created) return;
    Unit& unit = it->second;
    unit.visible = true;
    presenter_.SetAdViewVisible(kind, true, GetAdViewLayout(kind, adUnitId));
    if (unit.ready && !unit.paidThisLoad) {
        unit.paidThisLoad = true;
        Later(0.0, [this, kind, adUnitId] {
            auto found = units_.find({kind, adUnitId});
            if (found == units_.end()) return;
            const AdInfo info = InfoFor(kind, adUnitId, found->second.placement);
            Events(kind).revenuePaid.Invoke(adUnitId, info);
            onImpressionRevenue.Invoke(kind, info);
        });
    }
}

void LocalAdMediation::HideAdView(AdKind kind, const std::string& adUnitId) {
    auto it = units_.find({kind, adUnitId});
    if (it == units_.end()) return;
    it->second.visible = false;
    presenter_.SetAdViewVisible(kind, false, GetAdViewLayout(kind, adUnitId));
}

void LocalAdMediation::SetScreenSize(float width, float height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

AdRect LocalAdMediation::GetAdViewLayout(AdKind kind, const std::string& adUnitId) const {
    auto it = units_.find({kind, adUnitId});
    if (it == units_.end() || !IsAdView(kind)) return {};
    // Sizes of the usual phone at three pixels per point: 50 points of banner
    // across the width, a 300 by 250 point medium rectangle.
    const float w = kind == AdKind::Banner ? screenWidth_ : std::min(screenWidth_, 900.f);
    const float h = kind == AdKind::Banner ? 150.f : 750.f;
    const int p = static_cast<int>(it->second.position);
    const int column = p == 3 ? 1 : (p <= 2 ? p : (p == 4 ? 0 : (p == 5 ? 2 : p - 6)));
    const int row = p <= 2 ? 0 : (p <= 5 ? 1 : 2);
    return AdRect{(screenWidth_ - w) * 0.5f * static_cast<float>(column),
                  (screenHeight_ - h) * 0.5f * static_cast<float>(row), w, h};
}

void LocalAdMediation::Load(AdKind kind, const std::string& adUnitId) {
    if (IsAdView(kind) || adUnitId.empty()) return;
    Unit& unit = units_[{kind, adUnitId}];
    if (unit.loading || unit.ready) return;
    unit.loading = true;
    const AdSimulation sim = settings_.Simulation(kind);
    Later(sim.loadDelaySeconds, [this, kind, adUnitId, sim] {
        Unit& unit = units_[{kind, adUnitId}];
        unit.loading = false;
        if (Draw(sim.fillRate)) {
            unit.ready = true;
            Events(kind).loaded.Invoke(adUnitId, InfoFor(kind, adUnitId, ""));
        } else {
            Events(kind).loadFailed.Invoke(adUnitId,
                                           NoFill(static_cast<int64_t>(sim.loadDelaySeconds * 1000)));
        }
    });
}

bool LocalAdMediation::IsReady(AdKind kind, const std::string& adUnitId) const {
    auto it = units_.find({kind, adUnitId});
    return it != units_.end() && it->second.ready;
}

void LocalAdMediation::Show(AdKind kind, const std::string& adUnitId, const std::string& placement) {
    if (IsAdView(kind)) return;
    Unit& unit = units_[{kind, adUnitId}];
    const AdInfo info = InfoFor(kind, adUnitId, placement);
    const AdSimulation& sim = settings_.Simulation(kind);
    const bool wasReady = unit.ready;
    if (!wasReady || !Draw(1.0 - sim.displayFailRate)) {
        unit.ready = false;
        const AdErrorInfo error = wasReady
                                      ? AdErrorInfo{-4205, "AdDisplayFailed", "Ad failed to display", {}}
                                      : AdErrorInfo{-24, "AdNotReady", "Ad is not ready to be shown", {}};
        Later(0.0, [this, kind, adUnitId, error, info] {
            Events(kind).displayFailed.Invoke(adUnitId, error, info);
        });
        return;
    }
    unit.ready = false;
    Later(0.0, [this, kind, adUnitId, info, showSeconds = sim.showSeconds] {
        Events(kind).displayed.Invoke(adUnitId, info);
        Events(kind).revenuePaid.Invoke(adUnitId, info);
        onImpressionRevenue.Invoke(kind, info);
        std::weak_ptr<int> life = life_;
        presenter_.PresentFullscreen(
            kind, info.placement, showSeconds, [this, life, kind, adUnitId, info](bool watched) {
                if (life.expired()) return;
                // The close reaches the game in a later frame, like every service event.
                Later(0.0, [this, kind, adUnitId, info, watched] {
                    if (kind == AdKind::Rewarded && watched && settings_.grantReward) {
                        Events(kind).rewardReceived.Invoke(adUnitId, AdReward{"coins", 1}, info);
                    }
                    Events(kind).hidden.Invoke(adUnitId, info);
                });
            });
    });
}

void LocalAdMediation::ShowMediationDebugger() {
    std::ostringstream text;
    text << "[local ad] mediation debugger: initialised=" << (initialized_ ? "yes" : "no")
         << " consent=" << (hasConsent_ ? "yes" : "no") << " user=" << userId_;
    for (const auto& [key, unit] : units_) {
        text << "\n  " << AdKindName(key.first) << " " << key.second << (unit.ready ? " ready" : "")
             << (unit.loading ? " loading" : "") << (unit.visible ? " visible" : "");
    }
    engine::Log::Info(text.str());
}

}  // namespace platform
