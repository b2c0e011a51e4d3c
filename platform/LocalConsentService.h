// The consent service as it runs on this machine: the player's region and the
// form's behaviour come from services.json; a shown form is accepted at once
// (there is no consent form on screen here), which makes the status obtained.
#pragma once
#include "platform/ConsentService.h"
#include "platform/MainThreadQueue.h"
#include "platform/ServiceSettings.h"

namespace platform {

class LocalConsentService : public ConsentService {
public:
    explicit LocalConsentService(ServiceSettings settings, MainThreadQueue& queue = MainThreadQueue::Main());
    void Update(const ConsentRequestParameters& parameters,
                std::function<void(std::optional<ConsentError>)> onUpdated) override;
    ConsentStatus Status() const override { return status_; }
    bool IsConsentFormAvailable() const override;
    void LoadForm(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> onLoaded) override;

private:
    ServiceSettings settings_;
    MainThreadQueue& queue_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool updated_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace platform
