// The ad mediation service as it runs on this machine: units load after a
// delay and fill at the rates of services.json, full-screen ads go through an
// AdPresenter, and every event arrives through the main-thread queue.
#pragma once
#include <map>
#include <memory>
#include <utility>

#include "platform/AdMediation.h"
#include "platform/AdPresenter.h"
#include "platform/MainThreadQueue.h"
#include "platform/ServiceSettings.h"

namespace platform {

// Keeps one Unit record per ad kind and unit id, next to the flags and ids set from outside. The
// presenter and the queue are held by reference and not owned, so both have to outlive this
// object.
class LocalAdMediation : public AdMediationService {
public:
    LocalAdMediation(ServiceSettings settings, AdPresenter& presenter,
                     MainThreadQueue& queue = MainThreadQueue::Main());
    ~LocalAdMediation() override;

    // This setter and its one-line neighbours only store the value: they send, queue and raise
    // nothing, so the value matters only where it is read later.
    void SetIsAgeRestrictedUser(bool value) override { ageRestricted_ = value; }
    void SetDoNotSell(bool value) override { doNotSell_ = value; }
    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void InitializeSdk() override;
    bool IsSdkInitialized() const override { return initialized_; }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void SetHasUserConsent(bool consent) override { hasConsent_ = consent; }

    void CreateAdView(AdKind kind, const std::string& adUnitId, AdViewPosition position) override;
    void SetAdViewPlacement(AdKind kind, const std::string& adUnitId, const std::string& placement) override;
    void SetAdViewExtraParameter(AdKind kind, const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetAdViewBackgroundColor(AdKind kind, const std::string& adUnitId, AdColor color) override;
    void ShowAdView(AdKind kind, const std::string& adUnitId) override;
    void HideAdView(AdKind kind, const std::string& adUnitId) override;
    // Const, like IsReady, so neither can use operator[] on units_: asking about an unknown unit
    // adds no entry for it.
    AdRect GetAdViewLayout(AdKind kind, const std::string& adUnitId) const override;

    void Load(AdKind kind, const std::string& adUnitId) override;
    bool IsReady(AdKind kind, const std::string& adUnitId) const override;
    void Show(AdKind kind, const std::string& adUnitId, const std::string& placement) override;

    void ShowMediationDebugger() override;

    // The window size in pixels that banner layouts are computed for.
    void SetScreenSize(float width, float height);
    bool HasUserConsent() const { return hasConsent_; }
    const std::string& UserId() const { return userId_; }

private:
    // A fresh Unit is idle: not loading, ready, created or visible, with no placement and no
    // extras. That is what units_[key] inserts for a key it has not seen.
    struct Unit {
        bool loading = false;
        bool ready = false;
        bool created = false;
        bool visible = false;
        bool paidThisLoad = false;
        AdViewPosition position = AdViewPosition::BottomCenter;
        std::string placement;
        std::map<std::string, std::string> extras;
    };
    using UnitKey = std::pair<AdKind, std::string>;

    AdInfo InfoFor(AdKind kind, const std::string& adUnitId, const std::string& placement) const;
    void LoadAdView(AdKind kind, const std::string& adUnitId);
    void Later(double seconds, std::function<void()> call);
    bool Draw(double rate) const;

    ServiceSettings settings_;
    AdPresenter& presenter_;
    MainThreadQueue& queue_;
    // Dies with this object, so a weak_ptr taken from it can tell a queued call that the object is
    // gone before the call touches a member.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    // Keyed by kind and id together, so one id used under two kinds makes two independent units.
    std::map<UnitKey, Unit> units_;
    bool initialized_ = false;
    bool initializing_ = false;
    bool ageRestricted_ = false;
    bool doNotSell_ = false;
    bool hasConsent_ = false;
    std::string sdkKey_;
    std::string userId_;
    // A portrait window of 1080 by 1920 is the starting value, so a layout has a size to work from
    // before SetScreenSize is called.
    float screenWidth_ = 1080.f;
    float screenHeight_ = 1920.f;
};

}  // namespace platform
