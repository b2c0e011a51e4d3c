// A scripted consent service for tests: every request waits until the test
// answers it, so each path of a consent flow can be driven step by step.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ConsentService.h"

namespace platform {

class FakeConsentService : public ConsentService {
public:
    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = false;
    std::vector<std::string> calls;
    ConsentRequestParameters lastParameters;

    void Update(const ConsentRequestParameters& parameters,
                std::function<void(std::optional<ConsentError>)> onUpdated) override;
    ConsentStatus Status() const override { return status; }
    bool IsConsentFormAvailable() const override { return formAvailable; }
    void LoadForm(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> onLoaded) override;

    // Answer the oldest waiting request of that kind; false when none waits.
    bool AnswerUpdate(std::optional<ConsentError> error, ConsentStatus newStatus, bool newFormAvailable);
    bool AnswerLoad(std::optional<ConsentError> error, ConsentStatus newStatus);
    bool AnswerShow(std::optional<ConsentError> error, ConsentStatus newStatus);

    int WaitingUpdates() const { return static_cast<int>(updates_.size()); }
    int WaitingLoads() const { return static_cast<int>(loads_.size()); }
    int WaitingShows() const { return static_cast<int>(shows_.size()); }

private:
    friend class FakeConsentForm;
    std::vector<std::function<void(std::optional<ConsentError>)>> updates_;
    std::vector<std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)>> loads_;
    std::vector<std::function<void(std::optional<ConsentError>)>> shows_;
};

}  // namespace platform
