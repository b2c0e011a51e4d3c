/*
 * Holds one process-wide set of service pointers and builds the local services that can fill it.
 * LocalServices creates and owns the objects, View lends them out as plain pointers, and Install
 * copies such a set into the slot that Current and Queue read. Nothing here installs a
 * LocalServices by itself, so the caller passes View() to Install. The LocalServices must outlive
 * every use of that set.
 */
#include "platform/Services.h"

#include "engine/base/AssetFolder.h"
#include "platform/LocalAdMediation.h"
#include "platform/LocalAppAnalytics.h"
#include "platform/LocalAttribution.h"
#include "platform/LocalConsentService.h"
#include "platform/LocalGameAnalytics.h"
#include "platform/LocalPurchaseStore.h"
#include "platform/LocalSecondAdNetwork.h"

namespace platform {
namespace {

Services& Slot() {
    static Services services;
    return services;
}

}  // namespace

const Services& Services::Current() {
    return Slot();
}
void Services::Install(const Services& services) {
    // Overwrites the slot in place, so a reference obtained earlier from Current shows the new set
    // too. ScopedServices therefore keeps a copy to restore.
    Slot() = services;
}
MainThreadQueue& Services::Queue() {
    return Slot().queue ? *Slot().queue : MainThreadQueue::Main();
}

LocalServices::LocalServices(const std::filesystem::path& dataFolder, MainThreadQueue& queue,
                             AdPresenter* presenter, PurchaseSheet* sheet)
    : queue_(queue),
      settings_(ServiceSettings::Load(dataFolder / "services.json")),
      analyticsFile_(std::make_shared<JsonLinesFile>(dataFolder / "analytics.jsonl")) {
    if (presenter == nullptr) {
        // Both ad services share this one presenter. ownedPresenter_ is declared before them, so
        // it is destroyed after them.
        ownedPresenter_ = std::make_unique<TimedAdPresenter>(queue);
        presenter = ownedPresenter_.get();
    }
    adMediation_ = std::make_unique<LocalAdMediation>(settings_, *presenter, queue);
    secondAdNetwork_ = std::make_unique<LocalSecondAdNetwork>(settings_, *presenter, queue);
    consent_ = std::make_unique<LocalConsentService>(settings_, queue);
    // Game analytics, app analytics and attribution share one JsonLinesFile, so their events go to
    // the same analytics.jsonl.
    gameAnalytics_ =
        std::make_unique<LocalGameAnalytics>(analyticsFile_, dataFolder / "remote_config.json", queue);
    appAnalytics_ = std::make_unique<LocalAppAnalytics>(
        analyticsFile_, DependencyStatusFromName(settings_.appAnalyticsDependency));
    attribution_ = std::make_unique<LocalAttribution>(analyticsFile_);
    store_ = std::make_unique<LocalPurchaseStore>(
        settings_.store,
        ReadStoreCatalogue(engine::AssetFolder::Path() / "Data" / "Catalogue" / "StoreCatalogue.json"),
        dataFolder / "purchases.json", queue, sheet);
}

LocalServices::~LocalServices() = default;

Services LocalServices::View() {
    Services s;
    s.queue = &queue_;
    s.settings = &settings_;
    s.adMediation = adMediation_.get();
    s.secondAdNetwork = secondAdNetwork_.get();
    s.consent = consent_.get();
    s.gameAnalytics = gameAnalytics_.get();
    s.appAnalytics = appAnalytics_.get();
    s.attribution = attribution_.get();
    s.store = store_.get();
    return s;
}

}  // namespace platform
