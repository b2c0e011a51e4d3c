// Starts the game analytics service, sends the first-open events, and owns the
// remote configuration record that every other part reads through Remote().
#pragma once
#include <memory>

#include "engine/base/Event.h"
#include "engine/core/GameObject.h"
#include "game/foundation/FirstOpenFlag.h"
#include "game/foundation/Singleton.h"
#include "game/services/model/GameAnalyticRemoteConfig.h"

namespace Kel::Analytic {

class GameAnalyticController : public Kel::Utils::Singleton<GameAnalyticController> {
public:
    static constexpr float kFirstOpenDelay = 0.5f;

    // The remote configuration record; exists from the controller's creation on.
    RemoteConfig::GameAnalyticRemoteConfig& Remote() { return *remote_; }
    // The running controller's record, or a record of start values when there is
    // no controller (logged once), so readers never meet a missing record.
    static const RemoteConfig::GameAnalyticRemoteConfig& RemoteOrDefaults();

    // The remote values view, "GARemoteUnitTest" unless set otherwise; empty opens nothing.
    engine::Prefab unitTestTemplate;

    GameAnalyticController();

    // Opens the remote values view (a developer aid) listing every remote value.
    void UnitTest();

    void Start() override;
    void OnDestroy() override;

protected:
    void InitSingleton() override;

private:
    void FirstOpenStep();

    std::unique_ptr<FirstOpenFlag> firstOpen_;
    std::unique_ptr<RemoteConfig::GameAnalyticRemoteConfig> remote_;
    std::unique_ptr<RemoteConfig::RemoteAdSwitches> adSwitches_;
    engine::EventToken adsInitializedToken_ = 0;
    engine::EventToken updatedToken_ = 0;
};

}  // namespace Kel::Analytic
