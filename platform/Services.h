// The outside services the running app uses. main() installs one set (the
// local stand-ins, or fakes in tests); game components read it here. A null
// entry means the service is absent, and its callers behave as without ads,
// analytics or consent.
#pragma once
#include <filesystem>
#include <memory>

#include "platform/AdMediation.h"
#include "platform/AdPresenter.h"
#include "platform/AppAnalyticsService.h"
#include "platform/AttributionService.h"
#include "platform/ConsentService.h"
#include "platform/GameAnalyticsService.h"
#include "platform/JsonLinesFile.h"
#include "platform/MainThreadQueue.h"
#include "platform/PurchaseStore.h"
#include "platform/SecondAdNetwork.h"
#include "platform/ServiceSettings.h"

namespace platform {

struct Services {
    MainThreadQueue* queue = nullptr;
    const ServiceSettings* settings = nullptr;
    AdMediationService* adMediation = nullptr;
    SecondAdNetworkService* secondAdNetwork = nullptr;
    ConsentService* consent = nullptr;
    GameAnalyticsService* gameAnalytics = nullptr;
    AppAnalyticsService* appAnalytics = nullptr;
    AttributionService* attribution = nullptr;
    PurchaseStore* store = nullptr;

    static const Services& Current();
    static void Install(const Services& services);
    static void Reset() { Install(Services{}); }
    // The queue of the installed set, or the app's main queue.
    static MainThreadQueue& Queue();
};

// Installs a set for the lifetime of the scope; for tests.
class ScopedServices {
public:
    explicit ScopedServices(const Services& services) : previous_(Services::Current()) {
        Services::Install(services);
    }
    ~ScopedServices() { Services::Install(previous_); }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services previous_;
};

// Every local stand-in, built from the data folder: settings from
// services.json, events to analytics.jsonl, remote values from remote_config.json.
class LocalServices {
public:
    // presenter: how ads appear on screen; null uses a TimedAdPresenter.
    // sheet: the store's confirmation sheet; null buys without asking.
    LocalServices(const std::filesystem::path& dataFolder, MainThreadQueue& queue = MainThreadQueue::Main(),
                  AdPresenter* presenter = nullptr, PurchaseSheet* sheet = nullptr);
    ~LocalServices();

    Services View();
    const ServiceSettings& Settings() const { return settings_; }
    const std::filesystem::path& AnalyticsFile() const { return analyticsFile_->Path(); }

private:
    MainThreadQueue& queue_;
    ServiceSettings settings_;
    std::shared_ptr<JsonLinesFile> analyticsFile_;
    std::unique_ptr<AdPresenter> ownedPresenter_;
    std::unique_ptr<AdMediationService> adMediation_;
    std::unique_ptr<SecondAdNetworkService> secondAdNetwork_;
    std::unique_ptr<ConsentService> consent_;
    std::unique_ptr<GameAnalyticsService> gameAnalytics_;
    std::unique_ptr<AppAnalyticsService> appAnalytics_;
    std::unique_ptr<AttributionService> attribution_;
    std::unique_ptr<PurchaseStore> store_;
};

}  // namespace platform
