// The audio logo ad: a small logo on screen while an audio advertisement plays
// and the game's own sound is paused. One instance lives for the whole run; it
// sets the audio-ad service up, makes one logo unit, follows its availability,
// shows it on request and reports the watch time and the revenue.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "platform/AudioAdService.h"

class PlayOnLogoAd : public engine::Behaviour {
public:
    // The game's audio comes back by itself when an ad has not closed after this long (real time).
    static constexpr float kAudioResumeLimitSeconds = 30.f;

    static engine::Ref<PlayOnLogoAd> Instance() { return instance_; }

    // Set in the scene.
    std::string apiKey;
    platform::AudioAdLocation adLocation = platform::AudioAdLocation::BottomLeft;
    int location[2] = {0, 0};
    int logoAdSize = 160;
    int actionBtn = 0;  // the ad's action-button kind; kept for the service, not used here
    engine::Ref<engine::Canvas> cvsLogoAd;
    engine::Ref<engine::Transform> tfmLogoAd;
    engine::Ref<engine::Transform> adUnitAnchor;
    platform::AudioAdLogLevel logLvl = platform::AudioAdLogLevel::None;
    bool isChildDirect = false;
    // The audio-ad service; none reads the installed one.
    platform::AudioAdService* service = nullptr;

    const platform::AudioAdUnitType adType = platform::AudioAdUnitType::AudioLogoAd;
    bool isAvailable = false;
    float showStartTime = 0.f;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // Shows the logo ad when one is ready and ads are on and not removed.
    void ShowLogoAd();
    void CloseLogoAd();
    void SetTurnOnAd(bool value) { turnOnAd_ = value; }
    void SetIsNoAd(bool value) { isNoAd_ = value; }
    bool TurnOnAd() const { return turnOnAd_; }
    bool IsNoAd() const { return isNoAd_; }
    bool IsInitialized() const;
    bool HasAdUnit() const { return adUnit_ != nullptr; }
    // The game's audio is paused for an ad now.
    bool IsHoldingAudio() const { return holdingAudio_; }

    // Whole seconds of an ad that played from `shownAt` to `closedAt` (real time), rounded up.
    static int WatchSeconds(double shownAt, double closedAt);

    // Back to the launch state of the instance slot; for tests.
    static void ResetForTests() { instance_ = nullptr; }

private:
    platform::AudioAdService* Service() const;
    void OnInitFinished();
    void CreateAdUnit();
    void PauseGameAudio();
    void ResumeGameAudio();
    void OnClosed();
    void OnImpression(const platform::AudioAdImpression& impression);

    static inline engine::Ref<PlayOnLogoAd> instance_;
    std::shared_ptr<platform::AudioAdUnit> adUnit_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool isNoAd_ = false;
    bool turnOnAd_ = false;
    bool holdingAudio_ = false;
    double shownAt_ = 0;
    int showCount_ = 0;
};
