// Watches the connection for the whole run: every `recheckTime` seconds of
// real time it reads the cached reachability and, when offline, raises the
// network-error event, which opens the no-internet panel.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/INetworkErrorPanel.h"
#include "platform/NetworkReachability.h"

class NetworkChecker : public engine::Behaviour {
public:
    float recheckTime = 1.f;
    engine::Ref<INetworkErrorPanel> _networkCheckerHub;
    // The reachability; none reads the installed one.
    platform::NetworkReachability* reachability = nullptr;

    void Start() override;

    // The checker whose routine runs; a later one starts none.
    static engine::Ref<NetworkChecker> Running() { return running_; }
    bool IsOnline() const;

private:
    engine::Routine CheckRoutine();
    static inline engine::Ref<NetworkChecker> running_;
};
