/*
 * Keeps one polling loop alive across scene changes; a second checker finds the slot taken and
 * returns before registering or starting anything.
 */
#include "game/services/NetworkChecker.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "game/foundation/EventHub.h"
#include "platform/DeviceServices.h"

void NetworkChecker::Start() {
    if (running_ != nullptr && running_ != engine::Ref<NetworkChecker>(this)) {
        engine::Log::Info("NetworkChecker: the watch already runs; this one stays idle");
        return;
    }
    running_ = engine::Ref<NetworkChecker>(this);
    engine::DontDestroyOnLoad(gameObject());
    if (_networkCheckerHub) _networkCheckerHub->RegisterEvent();
    StartRoutine(CheckRoutine(), "NetworkCheck");
}

bool NetworkChecker::IsOnline() const {
    return reachability ? reachability->IsInternetReachable()
                        : platform::DeviceServices::IsInternetReachable();
}

engine::Routine NetworkChecker::CheckRoutine() {
    for (;;) {
        // The first check runs at once, without waiting. While offline the event is pushed again
        // on each pass, but only if the hub has that event.
        if (!IsOnline() && EventHub::HasEvent(EventId::ShowNetworkError))
            EventHub::PushEvent(EventId::ShowNetworkError);
        engine::WaitForSecondsRealtime wait(recheckTime);
        co_await wait;
    }
}
