// A scripted ad mediation service for tests: records every call, answers
// readiness from a table the test sets, and raises events only when the test
// fires them (through Events(kind) or the helpers below).
#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/AdMediation.h"

namespace platform {

class FakeAdMediation : public AdMediationService {
public:
    std::vector<std::string> calls;
    std::map<std::pair<AdKind, std::string>, bool> ready;
    std::map<std::pair<AdKind, std::string>, AdRect> layouts;
    bool initialized = false;
    bool hasUserConsent = false;
    std::string userId;

    int Count(const std::string& call) const;
    bool Called(const std::string& call) const { return Count(call) > 0; }
    void SetReady(AdKind kind, const std::string& unit, bool value) { ready[{kind, unit}] = value; }

    // Completes the SDK initialisation as the service would.
    void FireInitialized();

    void SetIsAgeRestrictedUser(bool value) override;
    void SetDoNotSell(bool value) override;
    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    bool IsSdkInitialized() const override { return initialized; }
    void SetUserId(const std::string& id) override;
    void SetHasUserConsent(bool consent) override;
    void CreateAdView(AdKind kind, const std::string& adUnitId, AdViewPosition position) override;
    void SetAdViewPlacement(AdKind kind, const std::string& adUnitId, const std::string& placement) override;
    void SetAdViewExtraParameter(AdKind kind, const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetAdViewBackgroundColor(AdKind kind, const std::string& adUnitId, AdColor color) override;
    void ShowAdView(AdKind kind, const std::string& adUnitId) override;
    void HideAdView(AdKind kind, const std::string& adUnitId) override;
    AdRect GetAdViewLayout(AdKind kind, const std::string& adUnitId) const override;
    void Load(AdKind kind, const std::string& adUnitId) override;
    bool IsReady(AdKind kind, const std::string& adUnitId) const override;
    void Show(AdKind kind, const std::string& adUnitId, const std::string& placement) override;
    void ShowMediationDebugger() override;

    static AdInfo Info(const std::string& adUnitId, const std::string& format = "INTER");
};

}  // namespace platform
