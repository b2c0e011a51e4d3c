/*
 * Keeps the one current set of device services and builds the local ones. LocalDeviceServices owns
 * its services, lends them out as raw pointers through View, and installs that view as the last
 * step of construction; destruction puts the former set back.
 */
#include "platform/DeviceServices.h"

#include "platform/EngineStorePresenter.h"
#include "platform/LocalReachability.h"
#include "platform/LocalStoreServices.h"

namespace platform {
namespace {

DeviceServices& Slot() {
    static DeviceServices current;
    return current;
}

}  // namespace

const DeviceServices& DeviceServices::Current() {
    return Slot();
}

void DeviceServices::Install(const DeviceServices& services) {
    Slot() = services;
}

bool DeviceServices::IsInternetReachable() {
    const NetworkReachability* reachability = Slot().reachability;
    return reachability == nullptr || reachability->IsInternetReachable();
}

LocalDeviceServices::LocalDeviceServices(const ServiceSettings& settings,
                                         const std::filesystem::path& dataFolder, bool onScreen,
                                         MainThreadQueue& queue)
    : settings_(settings) {
    // The presenter comes first because the review and audio-ad services are handed a reference to
    // it.
    if (onScreen)
        presenter_ = std::make_unique<EngineStorePresenter>();
    else
        presenter_ = std::make_unique<HeadlessStorePresenter>(queue);
    appUpdate_ = std::make_unique<LocalAppUpdateService>(settings, queue);
    review_ = std::make_unique<LocalReviewService>(settings, queue, *presenter_);
    audioAd_ = std::make_unique<LocalAudioAdService>(settings, queue, *presenter_);
    ReachabilitySettings reach;
    reach.source = settings.reachabilitySource;
    reach.host = settings.reachabilityHost;
    reach.port = settings.reachabilityPort;
    reach.intervalSeconds = settings.reachabilityIntervalSeconds;
    // Capped at 2 seconds: a network timeout of 5 gives 2, while 1.5 stays 1.5.
    reach.timeoutSeconds = std::min(settings.networkTimeoutSeconds, 2.0);
    reach.file = dataFolder / "reachability.txt";
    reachability_ = std::make_unique<LocalReachability>(reach);
    // Last, because View copies the raw pointers: a service made after this would be installed as
    // null.
    installed_ = std::make_unique<ScopedDeviceServices>(View());
}

// Members go in reverse order, so installed_ restores the former set before the services it points
// to are deleted.
LocalDeviceServices::~LocalDeviceServices() = default;

DeviceServices LocalDeviceServices::View() const {
    DeviceServices view;
    view.appUpdate = appUpdate_.get();
    view.review = review_.get();
    view.audioAd = audioAd_.get();
    view.reachability = reachability_.get();
    view.timeServers = {settings_.ntpHost, settings_.ntpPort, settings_.timeApiUrl,
                        settings_.networkTimeoutSeconds};
    view.audioAdApiKey = settings_.audioAdApiKey;
    return view;
}

}  // namespace platform
