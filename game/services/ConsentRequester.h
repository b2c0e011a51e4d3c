// One consent request: asks the consent service whether the player must
// consent to personalised ads, shows its form when required, and reports one
// answer (true = consent given) to the ads controller.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ConsentService.h"

class ConsentRequester {
public:
    using Callback = std::function<void(bool consent)>;

    // Builds the parameters and starts the request at once. The service is the
    // installed one unless given; without a service the answer is false at once.
    ConsentRequester(bool underAgeOfConsent, Callback onConsentResult, std::vector<std::string> testDeviceIds,
                     platform::DebugGeography debugGeography, platform::ConsentService* service = nullptr);
    ~ConsentRequester();
    ConsentRequester(const ConsentRequester&) = delete;
    ConsentRequester& operator=(const ConsentRequester&) = delete;

    bool HasAnswered() const;
    const platform::ConsentRequestParameters& RequestParameters() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};
