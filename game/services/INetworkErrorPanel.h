// What the connectivity watch asks of the no-internet panel: to listen for the
// network-error event. NetworkCheckerHub implements it; the scene wires it.
#pragma once

class INetworkErrorPanel {
public:
    virtual ~INetworkErrorPanel() = default;
    // Subscribes to the network-error event; a second call adds nothing.
    virtual void RegisterEvent() = 0;
};
