// Whether the device can reach the internet. The answer is a cached value the
// main thread reads at no cost; whoever implements it refreshes it elsewhere.
#pragma once

namespace platform {

class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    virtual bool IsInternetReachable() const = 0;
};

}  // namespace platform
