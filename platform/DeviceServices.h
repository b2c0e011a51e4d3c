// The store, audio-ad and network services the running app uses, beside the
// ads and analytics of Services. main() installs one set (the local stand-ins,
// or fakes in tests); a null entry means the service is absent and its callers
// behave as without it (no update check, no review, no audio ads, always online).
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/AppUpdateService.h"
#include "platform/AudioAdService.h"
#include "platform/MainThreadQueue.h"
#include "platform/NetworkReachability.h"
#include "platform/ReviewService.h"
#include "platform/ServiceSettings.h"

namespace platform {

class StorePresenter;

// Where the network time services ask.
struct TimeServers {
    std::string ntpHost = "pool.ntp.org";
    int ntpPort = 123;
    std::string timeApiUrl = "http://worldtimeapi.org";
    double timeoutSeconds = 5.0;
};

struct DeviceServices {
    AppUpdateService* appUpdate = nullptr;
    ReviewService* review = nullptr;
    AudioAdService* audioAd = nullptr;
    NetworkReachability* reachability = nullptr;
    TimeServers timeServers;
    std::string audioAdApiKey;

    static const DeviceServices& Current();
    static void Install(const DeviceServices& services);
    static void Reset() { Install(DeviceServices{}); }
    // The reachability of the installed set; online when none is installed.
    static bool IsInternetReachable();
};

class ScopedDeviceServices {
public:
    explicit ScopedDeviceServices(const DeviceServices& services) : previous_(DeviceServices::Current()) {
        DeviceServices::Install(services);
    }
    ~ScopedDeviceServices() { DeviceServices::Install(previous_); }
    ScopedDeviceServices(const ScopedDeviceServices&) = delete;
    ScopedDeviceServices& operator=(const ScopedDeviceServices&) = delete;

private:
    DeviceServices previous_;
};

// Every local stand-in of this set, from the settings of services.json, and
// installed while it lives. onScreen: the review sheet and logo are drawn on
// the engine's screen (a window); otherwise the sheet closes by itself.
class LocalDeviceServices {
public:
    LocalDeviceServices(const ServiceSettings& settings, const std::filesystem::path& dataFolder,
                        bool onScreen, MainThreadQueue& queue = MainThreadQueue::Main());
    ~LocalDeviceServices();
    LocalDeviceServices(const LocalDeviceServices&) = delete;
    LocalDeviceServices& operator=(const LocalDeviceServices&) = delete;

    DeviceServices View() const;
    StorePresenter& Presenter() const { return *presenter_; }

private:
    const ServiceSettings& settings_;
    std::unique_ptr<StorePresenter> presenter_;
    std::unique_ptr<AppUpdateService> appUpdate_;
    std::unique_ptr<ReviewService> review_;
    std::unique_ptr<AudioAdService> audioAd_;
    std::unique_ptr<NetworkReachability> reachability_;
    std::unique_ptr<ScopedDeviceServices> installed_;
};

}  // namespace platform
