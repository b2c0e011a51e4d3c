/*
 * Stands in for an ad mediation service by turning commands into text lines in calls and answering
 * queries from tables the test fills. Each line holds the command and its arguments separated by
 * spaces, and Count compares whole lines. Load, Show and InitializeSdk raise no event and report
 * no result by themselves. The test moves the state on with SetReady and FireInitialized, while
 * Show clears readiness again.
 */
#include "platform/fakes/FakeAdMediation.h"

#include <algorithm>

namespace platform {
namespace {

std::string B(bool v) {
    return v ? "true" : "false";
}

}  // namespace

int FakeAdMediation::Count(const std::string& call) const {
    // Matches the full text, arguments included: after SetDoNotSell(true), "SetDoNotSell true"
    // counts 1 and "SetDoNotSell" counts 0.
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void FakeAdMediation::FireInitialized() {
    // Set before the event is raised, so a handler that asks IsSdkInitialized already gets true.
    initialized = true;
    onSdkInitialized.Invoke();
}

void FakeAdMediation::SetIsAgeRestrictedUser(bool value) {
    calls.push_back("SetIsAgeRestrictedUser " + B(value));
}
void FakeAdMediation::SetDoNotSell(bool value) {
    calls.push_back("SetDoNotSell " + B(value));
}
void FakeAdMediation::SetSdkKey(const std::string& key) {
    calls.push_back("SetSdkKey " + key);
}
void FakeAdMediation::InitializeSdk() {
    // Leaves initialized unchanged. A test can therefore check what the caller does between the
    // request and FireInitialized.
    calls.push_back("InitializeSdk");
}
void FakeAdMediation::SetUserId(const std::string& id) {
    userId = id;
    calls.push_back("SetUserId " + id);
}
void FakeAdMediation::SetHasUserConsent(bool consent) {
    hasUserConsent = consent;
    calls.push_back("SetHasUserConsent " + B(consent));
}
void FakeAdMediation::CreateAdView(AdKind kind, const std::string& adUnitId, AdViewPosition position) {
    // The position is written as its enum number, so reordering AdViewPosition changes the text
    // that tests must expect.
    calls.push_back(std::string("Create ") + AdKindName(kind) + " " + adUnitId + " " +
                    std::to_string(static_cast<int>(position)));
}
void FakeAdMediation::SetAdViewPlacement(AdKind kind, const std::string& adUnitId,
                                         const std::string& placement) {
    calls.push_back(std::string("Placement ") + AdKindName(kind) + " " + adUnitId + " " + placement);
}
void FakeAdMediation::SetAdViewExtraParameter(AdKind kind, const std::string& adUnitId,
                                              const std::string& key, const std::string& value) {
    calls.push_back(std::string("Extra ") + AdKindName(kind) + " " + adUnitId + " " + key + "=" + value);
}
void FakeAdMediation::SetAdViewBackgroundColor(AdKind kind, const std::string& adUnitId, AdColor color) {
    // Only the alpha is recorded, converted to an integer; two colours that differ in other
    // channels give the same line.
    calls.push_back(std::string("Background ") + AdKindName(kind) + " " + adUnitId +
                    " alpha=" + std::to_string(static_cast<int>(color.a)));
}
void FakeAdMediation::ShowAdView(AdKind kind, const std::string& adUnitId) {
    calls.push_back(std::string("ShowView ") + AdKindName(kind) + " " + adUnitId);
}
void FakeAdMediation::HideAdView(AdKind kind, const std::string& adUnitId) {
    calls.push_back(std::string("HideView ") + AdKindName(kind) + " " + adUnitId);
}
AdRect FakeAdMediation::GetAdViewLayout(AdKind kind, const std::string& adUnitId) const {
    // Looks up with find because the method is const and must not add entries. A view without a
    // layout gets a default AdRect, and the query leaves no line in calls.
    auto it = layouts.find({kind, adUnitId});
    return it == layouts.end() ? AdRect{} : it->second;
}
void FakeAdMediation::Load(AdKind kind, const std::string& adUnitId) {
    calls.push_back(std::string("Load ") + AdKindName(kind) + " " + adUnitId);
}
bool FakeAdMediation::IsReady(AdKind kind, const std::string& adUnitId) const {
    auto it = ready.find({kind, adUnitId});
    // An ad unit the test never set counts as not ready. Kind and unit form the key together, so
    // the same unit id under another kind is a separate entry.
    return it != ready.end() && it->second;
}
void FakeAdMediation::Show(AdKind kind, const std::string& adUnitId, const std::string& placement) {
    calls.push_back(std::string("Show ") + AdKindName(kind) + " " + adUnitId + " " + placement);
    // Showing uses the ad up: the next IsReady for this kind and unit is false until the test
    // calls SetReady again. Readiness is not checked first, so a Show of an unready ad is recorded
    // as well.
    ready[{kind, adUnitId}] = false;
}
void FakeAdMediation::ShowMediationDebugger() {
    calls.push_back("ShowMediationDebugger");
}

AdInfo FakeAdMediation::Info(const std::string& adUnitId, const std::string& format) {
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = format;
    info.networkName = "FakeNet";
    // Derived from the unit id so that records of different units can be told apart: "unit1" gives
    // "net-unit1". The other values are fixed, which lets tests compare against exact numbers.
    info.networkPlacement = "net-" + adUnitId;
    info.placement = "";
    info.revenue = 0.002;
    info.revenuePrecision = "exact";
    info.waterfall.latencyMillis = 120;
    return info;
}

}  // namespace platform
