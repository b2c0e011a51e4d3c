// Scripted store, audio-ad and reachability services for tests: each records
// its calls and keeps the callbacks it was given, so a test answers them when
// it likes (as the service would, in a later frame).
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AppUpdateService.h"
#include "platform/AudioAdService.h"
#include "platform/NetworkReachability.h"
#include "platform/ReviewService.h"

namespace platform {

// Holds one waiting callback of each kind. The slots are public, so a test can check whether
// something waits by testing the std::function as a bool.
class FakeAppUpdateService : public AppUpdateService {
public:
    std::vector<std::string> calls;
    std::function<void(const AppUpdateInfo&, const std::string&)> pendingInfo;
    std::function<void(bool)> pendingFlow;

    void RequestUpdateInfo(std::function<void(const AppUpdateInfo&, const std::string&)> onInfo) override;
    void StartImmediateUpdate(const AppUpdateInfo& info, std::function<void(bool)> onEnded) override;
    // Answers the pending request / ends the pending flow.
    void AnswerInfo(const AppUpdateInfo& info, const std::string& error = {});
    // Does nothing when no flow waits; `completed` is handed to the callback unchanged.
    void EndFlow(bool completed);
};

// Unlike the update fake, this one queues: requests and launches wait in two separate vectors,
// each answered oldest first, and a launch is accepted even if no request was ever answered.
class FakeReviewService : public ReviewService {
public:
    std::vector<std::string> calls;
    std::vector<std::function<void(const ReviewInfo&, const std::string&)>> pendingRequests;
    std::vector<std::function<void()>> pendingLaunches;

    void RequestReviewFlow(std::function<void(const ReviewInfo&, const std::string&)> onFlow) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onEnded) override;
    // Answers the oldest pending request; error non-empty refuses it.
    void AnswerRequest(const std::string& error = {});
    // Ends the oldest launch, or does nothing when none waits. The callback takes no argument, so
    // it cannot tell how the launch ended.
    void EndLaunch();
};

// Records which methods ran and in what order, but not their arguments: placing the unit at two
// different spots leaves the same entry twice.
class FakeAudioAdUnit : public AudioAdUnit {
public:
    std::vector<std::string> calls;
    std::string UnitId() const override { return "fake-logo"; }
    void LinkToAnchor(float, float, float, float) override { calls.push_back("LinkToAnchor"); }
    void LinkToRect(AudioAdLocation, float, float, float, float) override { calls.push_back("LinkToRect"); }
    void SetPosition(AudioAdLocation, int, int, int) override { calls.push_back("SetPosition"); }
    void ShowAd() override { calls.push_back("ShowAd"); }
    void CloseAd() override { calls.push_back("CloseAd"); }
};

// Initialize() only logs the key; `initialized` stays false until the test calls FireInitialized()
// or sets the field. Settings and Initialize() share one `calls` list, so a test can check their
// order.
class FakeAudioAdService : public AudioAdService {
public:
    std::vector<std::string> calls;
    AudioAdRegulation regulation = AudioAdRegulation::None;
    // Shared with whoever asked for the unit; nothing here removes an entry.
    std::vector<std::shared_ptr<FakeAudioAdUnit>> units;
    bool initialized = false;
    std::string networkName = "FakeAudioAds";

    void SetLogLevel(AudioAdLogLevel level) override;
    void SetIsChildDirected(bool childDirected) override;
    void Initialize(const std::string& apiKey) override;
    bool IsInitialized() const override { return initialized; }
    AudioAdRegulation GetRegulationType() const override { return regulation; }
    void SetGdprConsent(bool consent) override;
    void SetDoNotSell(bool doNotSell) override;
    void OnApplicationPause(bool paused) override;
    std::shared_ptr<AudioAdUnit> CreateAdUnit(AudioAdUnitType type) override;
    std::string NetworkName() const override { return networkName; }

    void FireInitialized();
    void FireInitFailed(const std::string& message);
    // The newest unit, or null before the first CreateAdUnit(). The pointer is borrowed, not
    // owned.
    FakeAudioAdUnit* Unit() const { return units.empty() ? nullptr : units.back().get(); }
};

class FakeReachability : public NetworkReachability {
public:
    // Atomic, so the test can flip it while another thread asks.
    std::atomic<bool> reachable{true};
    // Mutable because the const query counts itself.
    mutable std::atomic<int> queries{0};
    bool IsInternetReachable() const override {
        ++queries;
        return reachable.load();
    }
};

}  // namespace platform
