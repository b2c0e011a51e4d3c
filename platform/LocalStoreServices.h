// The local stand-ins for the store's update and review services and the
// audio-ad service, driven by services.json. What they show on screen goes
// through a presenter: drawn on the engine's screen in a window, or closing by
// itself when headless.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AppUpdateService.h"
#include "platform/AudioAdService.h"
#include "platform/MainThreadQueue.h"
#include "platform/ReviewService.h"
#include "platform/ServiceSettings.h"

namespace platform {

// Puts the review sheet and the audio logo on screen.
class StorePresenter {
public:
    virtual ~StorePresenter() = default;
    // The review sheet (stars and "Not now"); onClosed(stars) once, 0 for "Not now".
    virtual void PresentReviewSheet(std::function<void(int stars)> onClosed) = 0;
    // The audio logo at a screen rectangle in pixels, with its short sound; removed by HideLogo.
    virtual void ShowLogo(float x, float y, float size) = 0;
    virtual void HideLogo() = 0;
};

// Without a screen: the sheet closes by itself as "Not now", the logo is not drawn.
class HeadlessStorePresenter : public StorePresenter {
public:
    explicit HeadlessStorePresenter(MainThreadQueue& queue) : queue_(queue) {}
    void PresentReviewSheet(std::function<void(int stars)> onClosed) override;
    void ShowLogo(float, float, float) override {}
    void HideLogo() override {}

private:
    MainThreadQueue& queue_;
};

class LocalAppUpdateService : public AppUpdateService {
public:
    LocalAppUpdateService(const ServiceSettings& settings, MainThreadQueue& queue);
    void RequestUpdateInfo(std::function<void(const AppUpdateInfo&, const std::string&)> onInfo) override;
    void StartImmediateUpdate(const AppUpdateInfo& info, std::function<void(bool)> onEnded) override;

private:
    const ServiceSettings& settings_;
    MainThreadQueue& queue_;
};

class LocalReviewService : public ReviewService {
public:
    LocalReviewService(const ServiceSettings& settings, MainThreadQueue& queue, StorePresenter& presenter);
    void RequestReviewFlow(std::function<void(const ReviewInfo&, const std::string&)> onFlow) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onEnded) override;

    int Requests() const { return requests_; }
    const std::vector<int>& Answers() const { return answers_; }  // the stars of each closed sheet

private:
    const ServiceSettings& settings_;
    MainThreadQueue& queue_;
    StorePresenter& presenter_;
    int requests_ = 0;
    std::vector<int> answers_;
};

class LocalAudioAdService : public AudioAdService {
public:
    LocalAudioAdService(const ServiceSettings& settings, MainThreadQueue& queue, StorePresenter& presenter);
    ~LocalAudioAdService() override;

    void SetLogLevel(AudioAdLogLevel level) override { logLevel_ = level; }
    void SetIsChildDirected(bool childDirected) override { childDirected_ = childDirected; }
    void Initialize(const std::string& apiKey) override;
    bool IsInitialized() const override { return initialized_; }
    AudioAdRegulation GetRegulationType() const override;
    void SetGdprConsent(bool consent) override { gdprConsent_ = consent; }
    void SetDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    std::shared_ptr<AudioAdUnit> CreateAdUnit(AudioAdUnitType type) override;
    std::string NetworkName() const override { return "LocalAudioAds"; }

    bool GdprConsent() const { return gdprConsent_; }
    bool DoNotSell() const { return doNotSell_; }

private:
    class Unit;
    const ServiceSettings& settings_;
    MainThreadQueue& queue_;
    StorePresenter& presenter_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    AudioAdLogLevel logLevel_ = AudioAdLogLevel::None;
    bool childDirected_ = false;
    bool initialized_ = false;
    bool gdprConsent_ = false;
    bool doNotSell_ = false;
    bool paused_ = false;
};

}  // namespace platform
