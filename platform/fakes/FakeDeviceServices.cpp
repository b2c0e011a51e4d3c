/*
 * Each service method appends its name, sometimes with an argument, to `calls` and stores the
 * callback it was given instead of running it. Nothing is answered until the test calls the
 * matching Answer, End or Fire method. The update service holds one callback of each kind, the
 * review service a queue of them, and in both the callback is taken out before it runs, so it runs
 * at most once.
 */
#include "platform/fakes/FakeDeviceServices.h"

namespace platform {

void FakeAppUpdateService::RequestUpdateInfo(
    std::function<void(const AppUpdateInfo&, const std::string&)> onInfo) {
    calls.push_back("RequestUpdateInfo");
    // A second request before the first is answered overwrites the slot, and the first callback is
    // then dropped unanswered.
    pendingInfo = std::move(onInfo);
}

void FakeAppUpdateService::StartImmediateUpdate(const AppUpdateInfo&, std::function<void(bool)> onEnded) {
    calls.push_back("StartImmediateUpdate");
    pendingFlow = std::move(onEnded);
}

void FakeAppUpdateService::AnswerInfo(const AppUpdateInfo& info, const std::string& error) {
    auto call = std::move(pendingInfo);
    // Cleared by hand because a moved-from std::function has an unspecified state, and before the
    // call so that a callback which asks again keeps its new slot.
    pendingInfo = nullptr;
    if (call) call(info, error);
}

void FakeAppUpdateService::EndFlow(bool completed) {
    auto call = std::move(pendingFlow);
    pendingFlow = nullptr;
    if (call) call(completed);
}

void FakeReviewService::RequestReviewFlow(std::function<void(const ReviewInfo&, const std::string&)> onFlow) {
    calls.push_back("RequestReviewFlow");
    pendingRequests.push_back(std::move(onFlow));
}

void FakeReviewService::LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onEnded) {
    calls.push_back("LaunchReviewFlow " + std::to_string(info.flowId));
    pendingLaunches.push_back(std::move(onEnded));
}

void FakeReviewService::AnswerRequest(const std::string& error) {
    if (pendingRequests.empty()) return;
    auto call = std::move(pendingRequests.front());
    pendingRequests.erase(pendingRequests.begin());
    // A refusal carries flow id 7 too; only `error` tells it from a success.
    call(ReviewInfo{7}, error);
}

void FakeReviewService::EndLaunch() {
    if (pendingLaunches.empty()) return;
    auto call = std::move(pendingLaunches.front());
    pendingLaunches.erase(pendingLaunches.begin());
    call();
}

void FakeAudioAdService::SetLogLevel(AudioAdLogLevel level) {
    calls.push_back("SetLogLevel " + std::to_string(static_cast<int>(level)));
}
void FakeAudioAdService::SetIsChildDirected(bool childDirected) {
    calls.push_back(std::string("SetIsChildDirected ") + (childDirected ? "true" : "false"));
}
void FakeAudioAdService::Initialize(const std::string& apiKey) {
    calls.push_back("Initialize " + apiKey);
}
void FakeAudioAdService::SetGdprConsent(bool consent) {
    calls.push_back(std::string("SetGdprConsent ") + (consent ? "true" : "false"));
}
void FakeAudioAdService::SetDoNotSell(bool doNotSell) {
    calls.push_back(std::string("SetDoNotSell ") + (doNotSell ? "true" : "false"));
}
void FakeAudioAdService::OnApplicationPause(bool paused) {
    calls.push_back(std::string("OnApplicationPause ") + (paused ? "true" : "false"));
}

std::shared_ptr<AudioAdUnit> FakeAudioAdService::CreateAdUnit(AudioAdUnitType) {
    calls.push_back("CreateAdUnit");
    // Kept here as well, so the test can read the unit's calls after the caller drops it.
    units.push_back(std::make_shared<FakeAudioAdUnit>());
    return units.back();
}

void FakeAudioAdService::FireInitialized() {
    // Set before the event, so a listener that asks IsInitialized() already gets true.
    initialized = true;
    onInitializationFinished.Invoke();
}

void FakeAudioAdService::FireInitFailed(const std::string& message) {
    onInitializationFailed.Invoke(message);
}

}  // namespace platform
