/*
 * Turns the consent service's chain of callbacks into one yes or no for the caller. The
 * constructor fills a shared State and starts an update of the consent information; after that a
 * form is loaded, shown if consent is still required, and loaded again after dismissal to read the
 * new status. Errors and a missing form end the chain with no consent. The requester owns the
 * State and the service's callbacks hold weak pointers, so destroying the requester ends the
 * request.
 */
#include "game/services/ConsentRequester.h"

#include "engine/base/Log.h"
#include "platform/Services.h"

using platform::ConsentError;
using platform::ConsentStatus;

// Shared with the service's callbacks, which may arrive after the requester is gone.
struct ConsentRequester::State : std::enable_shared_from_this<State> {
    platform::ConsentRequestParameters requestParameters;
    Callback onConsentResult;
    platform::ConsentService* service = nullptr;
    // Holds the form while it is on screen; the pointer handed to the load callback would
    // otherwise be released when that callback returns.
    std::shared_ptr<platform::ConsentForm> form;
    bool answered = false;
    // Covers the case where the requester is destroyed while one of its callbacks is running: that
    // callback keeps the State in existence for a moment, but no answer may go out any more.
    bool alive = true;

    // Each request ends in exactly one answer, whatever the service reports later.
    void Answer(bool consent) {
        if (answered || !alive) return;
        // Set before the callback runs, so anything the callback triggers cannot cause a second
        // answer.
        answered = true;
        form.reset();
        if (onConsentResult) onConsentResult(consent);
    }

    void Start() {
        // weak_from_this needs a shared_ptr owner, so this must not be called from State's own
        // constructor.
        std::weak_ptr<State> weak = weak_from_this();
        service->Update(requestParameters, [weak](std::optional<ConsentError> error) {
            if (auto self = weak.lock()) self->OnUpdated(error);
        });
    }

    void OnUpdated(const std::optional<ConsentError>& error) {
        if (error) {
            engine::Log::Error("Consent error: " + error->message);
            Answer(false);
            return;
        }
        engine::Log::Info(std::string("Consent status is: ") +
                          platform::ConsentStatusName(service->Status()));
        if (service->IsConsentFormAvailable()) {
            LoadForm();
        } else {
            Answer(false);
            engine::Log::Info("Consent is not available");
        }
    }

    void LoadForm() {
        std::weak_ptr<State> weak = weak_from_this();
        service->LoadForm(
            [weak](std::shared_ptr<platform::ConsentForm> loaded, std::optional<ConsentError> error) {
                if (auto self = weak.lock()) self->OnFormLoaded(std::move(loaded), error);
            });
    }

    void OnFormLoaded(std::shared_ptr<platform::ConsentForm> loaded,
                      const std::optional<ConsentError>& error) {
        // A load without an error but also without a form counts as a failure, since there would
        // be nothing to show.
        if (error || !loaded) {
            engine::Log::Error("Consent form load error: " +
                               (error ? error->message : std::string("no form")));
            Answer(false);
            return;
        }
        const ConsentStatus status = service->Status();
        engine::Log::Info(std::string("Consent status: ") + platform::ConsentStatusName(status));
        switch (status) {
            case ConsentStatus::Required: {
                form = std::move(loaded);
                std::weak_ptr<State> weak = weak_from_this();
                form->Show([weak](std::optional<ConsentError> showError) {
                    if (auto self = weak.lock()) self->OnFormDismissed(showError);
                });
                break;
            }
            case ConsentStatus::Obtained:
                Answer(true);
                break;
            case ConsentStatus::NotRequired:
            case ConsentStatus::Unknown:
                Answer(false);
                break;
        }
    }

    void OnFormDismissed(const std::optional<ConsentError>& error) {
        if (error) {
            engine::Log::Error("Show consent form error: " + error->message);
            Answer(false);
            return;
        }
        engine::Log::Info("On Show Form Callback!");
        // Dismissal alone does not tell what was chosen. Loading again leads back to OnFormLoaded,
        // which reads the status: Obtained answers true, while Required shows the new form.
        LoadForm();
    }
};

ConsentRequester::ConsentRequester(bool underAgeOfConsent, Callback onConsentResult,
                                   std::vector<std::string> testDeviceIds,
                                   platform::DebugGeography debugGeography, platform::ConsentService* service)
    : state_(std::make_shared<State>()) {
    state_->requestParameters.tagForUnderAgeOfConsent = underAgeOfConsent;
    state_->requestParameters.debugGeography = debugGeography;
    state_->requestParameters.testDeviceHashedIds = std::move(testDeviceIds);
    state_->onConsentResult = std::move(onConsentResult);
    // A service passed in takes precedence over the installed one.
    state_->service = service ? service : platform::Services::Current().consent;
    if (state_->service == nullptr) {
        engine::Log::Warning("No consent service; ads go on without consent");
        // The answer is given inside the constructor here, before the caller holds the finished
        // requester.
        state_->Answer(false);
        return;
    }
    state_->Start();
}

ConsentRequester::~ConsentRequester() {
    state_->alive = false;
}

bool ConsentRequester::HasAnswered() const {
    return state_->answered;
}

const platform::ConsentRequestParameters& ConsentRequester::RequestParameters() const {
    return state_->requestParameters;
}
