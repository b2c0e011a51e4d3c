/*
 * Plays scripted answers from a fake consent service into a ConsentRequester and checks the single
 * bool it hands back. The requester asks for an update as soon as it is constructed, then asks for
 * a form load and a form show as the answers call for them. Each AnswerX call on the fake settles
 * one waiting request, so a script also proves that the requester asked for the next step. The
 * remaining tests cover the parameters passed on, a requester that is destroyed early and a null
 * service.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/services/ConsentRequester.h"
#include "platform/fakes/FakeConsentService.h"

using platform::ConsentError;
using platform::ConsentStatus;
using platform::DebugGeography;
using platform::FakeConsentService;

namespace {

// Keeps every answer rather than the last one, so a second callback shows up as an extra element.
// The callback captures this, so the object must stay in place and outlive the requester that
// holds the callback.
struct Answers {
    std::vector<bool> values;
    ConsentRequester::Callback Callback() {
        return [this](bool v) { values.push_back(v); };
    }
};

}  // namespace

TEST(ConsentRequester, EveryPathAnswersExactlyOnce) {
    // Each step: u = update answer, l = form load answer, s = form show answer; a trailing
    // '!' marks an error. The status after a step is given beside it.
    struct Step {
        char kind;
        bool error;
        ConsentStatus status;
        bool formAvailable;
    };
    // One full script with its expected outcome. In "shown twice while still required", the form
    // closes with Required, so it is loaded and shown again; the second show ends with Obtained,
    // one more load follows, and only then does true arrive.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool answer;
        const char* logged;
    };
    using S = ConsentStatus;
    const Case cases[] = {
        {"update error", {{'u', true, S::Unknown, false}}, false, "Consent error: failed"},
        {"no form available", {{'u', false, S::NotRequired, false}}, false, "Consent is not available"},
        {"not required",
         {{'u', false, S::NotRequired, true}, {'l', false, S::NotRequired, true}},
         false,
         "Consent status: NotRequired"},
        {"unknown",
         {{'u', false, S::Unknown, true}, {'l', false, S::Unknown, true}},
         false,
         "Consent status: Unknown"},
        {"already obtained",
         {{'u', false, S::Obtained, true}, {'l', false, S::Obtained, true}},
         true,
         "Consent status: Obtained"},
        {"form load error",
         {{'u', false, S::Required, true}, {'l', true, S::Required, true}},
         false,
         "Consent form load error: failed"},
        {"shown and accepted",
         {{'u', false, S::Required, true},
          {'l', false, S::Required, true},
          {'s', false, S::Obtained, true},
          {'l', false, S::Obtained, true}},
         true,
         "On Show Form Callback!"},
        {"show error",
         {{'u', false, S::Required, true}, {'l', false, S::Required, true}, {'s', true, S::Required, true}},
         false,
         "Show consent form error: failed"},
        {"shown twice while still required",
         {{'u', false, S::Required, true},
          {'l', false, S::Required, true},
          {'s', false, S::Required, true},
          {'l', false, S::Required, true},
          {'s', false, S::Obtained, true},
          {'l', false, S::Obtained, true}},
         true,
         "On Show Form Callback!"},
    };
    for (const Case& c : cases) {
        FakeConsentService service;
        Answers answers;
        engine::LogCapture log;
        // Declared after the service, the answers and the log, so it is destroyed before them and
        // its pointer and callback stay valid for its whole life.
        ConsentRequester requester(true, answers.Callback(), {"device-a"}, DebugGeography::EEA, &service);
        for (const Step& step : c.steps) {
            std::optional<ConsentError> error;
            if (step.error) error = ConsentError{"failed"};
            // Stays false when the step finds no waiting request of its kind, or when the kind is
            // none of the three letters, so a mistyped script fails instead of passing unnoticed.
            bool delivered = false;
            if (step.kind == 'u') delivered = service.AnswerUpdate(error, step.status, step.formAvailable);
            if (step.kind == 'l') delivered = service.AnswerLoad(error, step.status);
            if (step.kind == 's') delivered = service.AnswerShow(error, step.status);
            ASSERT_TRUE(delivered) << c.name << ": nothing waited for step " << step.kind;
        }
        // Comparing with a one-element vector checks the value and the count together: no answer
        // and a repeated answer both fail.
        EXPECT_EQ(answers.values, std::vector<bool>{c.answer}) << c.name;
        EXPECT_TRUE(requester.HasAnswered()) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        // Nothing may still be waiting after the answer, or a later reply could start the flow
        // again.
        EXPECT_EQ(service.WaitingUpdates() + service.WaitingLoads() + service.WaitingShows(), 0) << c.name;
    }
}

TEST(ConsentRequester, StartsAtOnceWithItsParameters) {
    FakeConsentService service;
    Answers answers;
    ConsentRequester requester(true, answers.Callback(), {"device-a", "device-b"}, DebugGeography::NotEEA,
                               &service);
    // No frame or answer has been delivered yet, so this request must come from the constructor.
    EXPECT_EQ(service.calls, std::vector<std::string>{"Update"});
    EXPECT_TRUE(service.lastParameters.tagForUnderAgeOfConsent);
    EXPECT_EQ(service.lastParameters.debugGeography, DebugGeography::NotEEA);
    EXPECT_EQ(service.lastParameters.testDeviceHashedIds, (std::vector<std::string>{"device-a", "device-b"}));
    EXPECT_TRUE(answers.values.empty());
}

TEST(ConsentRequester, AnswersArrivingAfterItIsGoneAreIgnored) {
    FakeConsentService service;
    Answers answers;
    { ConsentRequester requester(false, answers.Callback(), {}, DebugGeography::Disabled, &service); }
    // True means the update request was still waiting although its requester is gone; the late
    // reply is really delivered, and only the missing answer below shows that it was dropped.
    EXPECT_TRUE(service.AnswerUpdate(ConsentError{"late"}, ConsentStatus::Unknown, false));
    EXPECT_TRUE(answers.values.empty());
}

TEST(ConsentRequester, WithoutAServiceAnswersFalseAtOnce) {
    Answers answers;
    ConsentRequester requester(false, answers.Callback(), {}, DebugGeography::Disabled, nullptr);
    EXPECT_EQ(answers.values, std::vector<bool>{false});
}
