// The time from a network time server, for checks the device clock could fool.
// The query runs off the main thread; the routine waits for it frame by frame
// on the steady clock, so it ends within its timeout even while the game's
// time scale is 0 (which the no-internet panel sets).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/services/TimerCheckBase.h"
#include "platform/SntpClient.h"

class NTPTime : public TimerCheckBase {
public:
    using Callback = std::function<void(platform::NetTime)>;

    // The server; empty reads the installed time servers (services.json).
    std::string ntpServer;
    int port = 0;               // 0: the installed port (123 unless set)
    double timeoutSeconds = 0;  // 0: the installed timeout (5 s unless set)

    // Asks the server once and calls `callback` on the main thread with its
    // time, or with platform::MinNetTime() and one error line when no good
    // reply came within the timeout. Start it with StartRoutine.
    engine::Routine GetNetworkTimeAsync(Callback callback);
    // The same, started on this component.
    void RequestNetworkTime(Callback callback);

    // Queries still in flight.
    int Pending() const { return pending_; }

    void OnDestroy() override;

private:
    std::vector<std::unique_ptr<platform::SntpQuery>> queries_;
    int pending_ = 0;
};
