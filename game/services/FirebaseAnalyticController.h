// The app analytics outlet: level start and end, ad impressions, purchases and
// watched-ad milestones. Events are dropped while the service has not
// confirmed its dependencies (except the plain purchase event).
#pragma once
#include <atomic>
#include <string>

#include "game/foundation/Singleton.h"

class FirebaseAnalyticController : public Kel::Utils::Singleton<FirebaseAnalyticController> {
public:
    // Written by the dependency answer, which may arrive on another thread.
    static inline std::atomic<bool> isReady{false};

    static void TrackingLevelStart(const std::string& level, const std::string& levelMode);
    static void TrackingLevelEnd(const std::string& level, const std::string& levelMode,
                                 const std::string& success);
    static void TrackingAdRevenue(double revenue, const std::string& adUnitId, const std::string& adFormat,
                                  const std::string& revenuePrecision, const std::string& networkName,
                                  const std::string& placement);
    static void TrackingWatchAds(int count);
    static void TrackingIAPLite();
    static void TrackingIAP(const std::string& level, const std::string& levelMode, const std::string& value,
                            const std::string& currency);
    static void TrackingMissionEnd(const std::string& mission);
    static void TrackWatchAdsTime(const std::string& name);
    static void TrackFinishLevel(const std::string& name);
    static void TrackingCreateBlock(const std::string& name);

    // Back to the launch state; for tests.
    static void ResetForTests();

protected:
    void InitSingleton() override;

private:
    static inline bool setUpRan_ = false;
};
