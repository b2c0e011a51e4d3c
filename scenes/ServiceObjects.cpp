#include "scenes/ServiceObjects.h"

#include "engine/core/GameObject.h"
#include "game/services/AdmobController.h"
#include "game/services/ApplovinMaxController.h"
#include "game/services/FirebaseAnalyticController.h"
#include "game/services/GameAnalyticController.h"
#include "game/services/InformCanvas.h"
#include "game/services/Tracking.h"

namespace scenes {
namespace {

// What the scene itself decides about the ads; everything that differs between
// builds (key, unit ids, placements) is left empty here and read from the settings.
struct AdsSceneSettings {
    bool useBannerAdaptive;
    platform::AdViewPosition bannerPosition;
    platform::AdViewPosition mrecPosition;
    bool isAgeRestrictedUser;
    bool doNotSell;
    bool asyncWithRemote;  // ads stay off until the remote values switch them on
    bool underAgeOfConsent;
    platform::DebugGeography debugGeography;
};

constexpr AdsSceneSettings kAds{
    .useBannerAdaptive = true,
    .bannerPosition = platform::AdViewPosition::BottomCenter,
    .mrecPosition = platform::AdViewPosition::Centered,
    .isAgeRestrictedUser = false,
    .doNotSell = false,
    .asyncWithRemote = true,
    .underAgeOfConsent = false,
    .debugGeography = platform::DebugGeography::Disabled,
};

// One object per singleton: a duplicate destroys its whole object, and must not
// take another service down with it.
template <class T>
T& ServiceObject(const char* name) {
    return engine::GameObject::Create(name).AddComponent<T>();
}

}  // namespace

void BuildServiceObjects() {
    // Analytics first: its Awake makes the remote values record, so every later
    // Awake (and the game's first frame) can already read it.
    ServiceObject<Kel::Analytic::GameAnalyticController>("GameAnalytics").dontDestroyOnLoad = true;
    ServiceObject<FirebaseAnalyticController>("FirebaseAnalytics").dontDestroyOnLoad = true;
    ServiceObject<Tracking>("Tracking").dontDestroyOverload = true;

    auto& ads = ServiceObject<Kel::Ad::ApplovinMaxController>("ApplovinMax");
    ads.dontDestroyOnLoad = true;
    ads.readServiceSettings = true;
    ads.useBannerAdaptive = kAds.useBannerAdaptive;
    ads.bannerPosition = kAds.bannerPosition;
    ads.mrecPosition = kAds.mrecPosition;
    ads.isAgeRestrictedUser = kAds.isAgeRestrictedUser;
    ads.doNotSell = kAds.doNotSell;
    ads.asyncWithRemote = kAds.asyncWithRemote;
    ads.underAgeOfConsent = kAds.underAgeOfConsent;
    ads.debugGeography = kAds.debugGeography;
    ads.lstDeviceTest.clear();
    ads.informTemplate = Kel::Ad::Utils::InformCanvas;

    ServiceObject<Kel::Ad::AdmobController>("AdmobBanner").dontDestroyOnLoad = true;
}

}  // namespace scenes
