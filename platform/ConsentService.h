// The user-messaging consent service: whether the player must consent to
// personalised ads, and the form that asks. Answers arrive on the main thread.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* ConsentStatusName(ConsentStatus status);  // "Unknown", "NotRequired", "Required", "Obtained"

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentError {
    std::string message;
};

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    // Shows the form; onDismissed runs once when the player closes it (with an error if it could not show).
    virtual void Show(std::function<void(std::optional<ConsentError>)> onDismissed) = 0;
};

class ConsentService {
public:
    virtual ~ConsentService() = default;
    virtual void Update(const ConsentRequestParameters& parameters,
                        std::function<void(std::optional<ConsentError>)> onUpdated) = 0;
    virtual ConsentStatus Status() const = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void LoadForm(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> onLoaded) = 0;
};

}  // namespace platform
