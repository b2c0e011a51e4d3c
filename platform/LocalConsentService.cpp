/*
 * Plays the consent flow from settings: Update works out the status, LoadForm hands out a form,
 * and showing that form makes the status Obtained. Results arrive through the queue, not inside
 * the call that asked for them. The form writes straight into the service's status, so queued
 * calls first check a life token that expires with the service.
 */
#include "platform/LocalConsentService.h"

#include "engine/base/Log.h"

namespace platform {

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

namespace {

// The match is exact and in lower case, so "Required" or an empty setting gives Unknown.
ConsentStatus StatusFromSetting(const std::string& text) {
    if (text == "not_required") return ConsentStatus::NotRequired;
    if (text == "required") return ConsentStatus::Required;
    if (text == "obtained") return ConsentStatus::Obtained;
    return ConsentStatus::Unknown;
}

class LocalConsentForm : public ConsentForm {
public:
    // The status is a reference into the service that made the form, and the token tells whether
    // that service still exists.
    LocalConsentForm(MainThreadQueue& queue, ConsentStatus& status, std::weak_ptr<int> life)
        : queue_(queue), status_(status), life_(std::move(life)) {}
    void Show(std::function<void(std::optional<ConsentError>)> onDismissed) override {
        engine::Log::Info("[local consent] form shown and accepted");
        // Captures the address of the status rather than the form itself, so the caller may
        // release the form right after Show.
        queue_.Post([this_status = &status_, life = life_, onDismissed = std::move(onDismissed)] {
            if (life.expired()) return;
            *this_status = ConsentStatus::Obtained;
            if (onDismissed) onDismissed(std::nullopt);
        });
    }

private:
    MainThreadQueue& queue_;
    ConsentStatus& status_;
    std::weak_ptr<int> life_;
};

}  // namespace

LocalConsentService::LocalConsentService(ServiceSettings settings, MainThreadQueue& queue)
    : settings_(std::move(settings)), queue_(queue) {}

void LocalConsentService::Update(const ConsentRequestParameters& parameters,
                                 std::function<void(std::optional<ConsentError>)> onUpdated) {
    std::weak_ptr<int> life = life_;
    queue_.Post([this, life, parameters, onUpdated = std::move(onUpdated)] {
        if (life.expired()) return;
        // A simulated error leaves the status and updated_ as they were, so a form made available
        // by an earlier update stays available.
        if (!settings_.consentUpdateError.empty()) {
            if (onUpdated) onUpdated(ConsentError{settings_.consentUpdateError});
            return;
        }
        updated_ = true;
        // A debug geography overrides the region, as it does on a test device.
        ConsentStatus regional = StatusFromSetting(settings_.consentStatus);
        // With "not_required" in the settings, EEA gives Required and NotEEA gives NotRequired.
        // With "obtained", EEA keeps Obtained but NotEEA still gives NotRequired.
        if (parameters.debugGeography == DebugGeography::EEA && regional != ConsentStatus::Obtained) {
            regional = ConsentStatus::Required;
        } else if (parameters.debugGeography == DebugGeography::NotEEA) {
            regional = ConsentStatus::NotRequired;
        }
        // Obtained is final for this object: a later update can not bring the status back to
        // Required after the form was accepted.
        if (status_ != ConsentStatus::Obtained) status_ = regional;
        if (onUpdated) onUpdated(std::nullopt);
    });
}

bool LocalConsentService::IsConsentFormAvailable() const {
    return updated_ && settings_.consentFormAvailable;
}

void LocalConsentService::LoadForm(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> onLoaded) {
    std::weak_ptr<int> life = life_;
    queue_.Post([this, life, onLoaded = std::move(onLoaded)] {
        if (life.expired() || !onLoaded) return;
        if (!settings_.consentFormError.empty()) {
            onLoaded(nullptr, ConsentError{settings_.consentFormError});
            return;
        }
        // The form gets the service's own status, not a copy, so Status() shows the acceptance
        // before onDismissed runs.
        onLoaded(std::make_shared<LocalConsentForm>(queue_, status_, life_), std::nullopt);
    });
}

}  // namespace platform
