// The audio-ad service: an audio advertisement that plays while a small logo
// shows on screen. The game initialises it, makes one logo unit, places it and
// shows it when an ad is ready. Events arrive on the main thread.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"

namespace platform {

enum class AudioAdLogLevel { None, Info, Debug };
enum class AudioAdRegulation { None, Gdpr, Ccpa };
enum class AudioAdUnitType { AudioLogoAd };
// Where the logo sits on the screen.
enum class AudioAdLocation {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

struct AudioAdImpression {
    double revenue = 0;  // per thousand impressions, in USD
    std::string placementId;
    std::string adType;
};

// One ad unit. The service raises its events.
class AudioAdUnit {
public:
    virtual ~AudioAdUnit() = default;

    engine::Event<> onClick;
    engine::Event<> onClose;
    engine::Event<const AudioAdImpression&> onImpression;
    engine::Event<float> onReward;
    engine::Event<> onShow;
    engine::Event<> onBlocked;
    engine::Event<bool> onAvailabilityChanged;

    virtual std::string UnitId() const = 0;
    // The three ways to place the logo: linked to an anchor's rectangle (in
    // screen pixels), inside a rectangle of a canvas at a location, or at a
    // location with an offset and a size.
    virtual void LinkToAnchor(float x, float y, float width, float height) = 0;
    virtual void LinkToRect(AudioAdLocation location, float x, float y, float width, float height) = 0;
    virtual void SetPosition(AudioAdLocation location, int offsetX, int offsetY, int size) = 0;
    virtual void ShowAd() = 0;
    virtual void CloseAd() = 0;
};

class AudioAdService {
public:
    virtual ~AudioAdService() = default;

    engine::Event<> onInitializationFinished;
    engine::Event<const std::string&> onInitializationFailed;

    virtual void SetLogLevel(AudioAdLogLevel level) = 0;
    virtual void SetIsChildDirected(bool childDirected) = 0;
    virtual void Initialize(const std::string& apiKey) = 0;
    virtual bool IsInitialized() const = 0;
    virtual AudioAdRegulation GetRegulationType() const = 0;
    virtual void SetGdprConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual std::shared_ptr<AudioAdUnit> CreateAdUnit(AudioAdUnitType type) = 0;
    // The name of the ad network, for revenue records.
    virtual std::string NetworkName() const = 0;
};

}  // namespace platform
