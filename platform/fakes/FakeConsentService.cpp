/*
 * Plays the consent flow step by step under the test's control. Update, LoadForm and a form's Show
 * only record the call and queue its callback; the matching Answer method later takes the oldest
 * callback, sets the new status and runs it. A successful AnswerLoad hands out a form whose Show
 * feeds the queue that AnswerShow serves.
 */
#include "platform/fakes/FakeConsentService.h"

namespace platform {

class FakeConsentForm : public ConsentForm {
public:
    explicit FakeConsentForm(FakeConsentService& service) : service_(service) {}
    void Show(std::function<void(std::optional<ConsentError>)> onDismissed) override {
        service_.calls.push_back("ShowForm");
        service_.shows_.push_back(std::move(onDismissed));
    }

private:
    // The form writes into the service that made it, so the service must still exist when Show is
    // called.
    FakeConsentService& service_;
};

void FakeConsentService::Update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<ConsentError>)> onUpdated) {
    calls.push_back("Update");
    lastParameters = parameters;
    updates_.push_back(std::move(onUpdated));
}

void FakeConsentService::LoadForm(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> onLoaded) {
    calls.push_back("LoadForm");
    loads_.push_back(std::move(onLoaded));
}

bool FakeConsentService::AnswerUpdate(std::optional<ConsentError> error, ConsentStatus newStatus,
                                      bool newFormAvailable) {
    if (updates_.empty()) return false;
    // Removed from the queue before it runs, since the callback may call Update again and change
    // the vector.
    auto answer = std::move(updates_.front());
    updates_.erase(updates_.begin());
    // State changes before the callback, so code that reads it there sees the outcome. It is
    // applied even when an error is passed.
    status = newStatus;
    formAvailable = newFormAvailable;
    if (answer) answer(error);
    return true;
}

bool FakeConsentService::AnswerLoad(std::optional<ConsentError> error, ConsentStatus newStatus) {
    if (loads_.empty()) return false;
    auto answer = std::move(loads_.front());
    loads_.erase(loads_.begin());
    status = newStatus;
    // An error comes with a null form; without one, each answer creates a new form.
    if (answer) answer(error ? nullptr : std::make_shared<FakeConsentForm>(*this), error);
    return true;
}

bool FakeConsentService::AnswerShow(std::optional<ConsentError> error, ConsentStatus newStatus) {
    if (shows_.empty()) return false;
    auto answer = std::move(shows_.front());
    shows_.erase(shows_.begin());
    status = newStatus;
    if (answer) answer(error);
    return true;
}

}  // namespace platform
