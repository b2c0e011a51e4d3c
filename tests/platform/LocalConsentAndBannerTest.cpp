/*
 * Drives the local consent service and the local second ad network on a queue stepped by hand, and
 * checks what reaches their callbacks. Each test fills in its settings, builds the service on the
 * queue, makes a request and then steps the queue with Frame or RunFor, because the answers
 * checked here arrive during those steps. The ad network tests also need a presenter on the same
 * queue, built before the network that takes it. Callbacks write into captured locals, which the
 * assertions read afterwards.
 */
#include <gtest/gtest.h>

#include "platform/LocalConsentService.h"
#include "platform/LocalSecondAdNetwork.h"
#include "tests/platform/PlatformTestSupport.h"

using namespace platform;
using platform::testing::ManualQueue;

TEST(LocalConsent, RegionAndDebugGeographyDecideTheStatus) {
    struct Case {
        const char* region;
        DebugGeography geography;
        ConsentStatus expected;
    };
    // The debug geography wins over the configured region: EEA turns "not_required" into Required
    // and NotEEA turns "required" into NotRequired. "obtained" stays Obtained even under EEA, so a
    // given consent is not asked for again.
    const Case cases[] = {
        {"not_required", DebugGeography::Disabled, ConsentStatus::NotRequired},
        {"required", DebugGeography::Disabled, ConsentStatus::Required},
        {"not_required", DebugGeography::EEA, ConsentStatus::Required},
        {"required", DebugGeography::NotEEA, ConsentStatus::NotRequired},
        {"obtained", DebugGeography::EEA, ConsentStatus::Obtained},
        {"unknown", DebugGeography::Disabled, ConsentStatus::Unknown},
    };
    for (const Case& c : cases) {
        ManualQueue q;
        ServiceSettings s;
        s.consentStatus = c.region;
        LocalConsentService consent(s, q.queue);
        bool answered = false;
        consent.Update({false, c.geography, {}}, [&](std::optional<ConsentError> e) { answered = !e; });
        EXPECT_FALSE(answered);
        q.Frame();
        EXPECT_TRUE(answered);
        EXPECT_EQ(consent.Status(), c.expected) << c.region;
    }
}

TEST(LocalConsent, AShownFormIsAcceptedAndTheStatusBecomesObtained) {
    ManualQueue q;
    ServiceSettings s;
    s.consentStatus = "required";
    LocalConsentService consent(s, q.queue);
    consent.Update({}, [](std::optional<ConsentError>) {});
    q.Frame();
    // The form is checked only after the frame that answers Update.
    ASSERT_TRUE(consent.IsConsentFormAvailable());
    std::shared_ptr<ConsentForm> form;
    consent.LoadForm([&](std::shared_ptr<ConsentForm> f, std::optional<ConsentError>) { form = f; });
    q.Frame();
    ASSERT_TRUE(form);
    bool dismissed = false;
    form->Show([&](std::optional<ConsentError> e) { dismissed = !e; });
    q.Frame();
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(consent.Status(), ConsentStatus::Obtained);
}

TEST(LocalConsent, ConfiguredErrorsAnswerWithTheirMessage) {
    ManualQueue q;
    ServiceSettings s;
    s.consentUpdateError = "offline";
    s.consentFormError = "no form";
    LocalConsentService consent(s, q.queue);
    std::string updateError, formError;
    // Both requests are posted before a single frame, so that one frame has to answer the two of
    // them, each with its own message.
    consent.Update({}, [&](std::optional<ConsentError> e) { updateError = e ? e->message : ""; });
    consent.LoadForm([&](std::shared_ptr<ConsentForm> f, std::optional<ConsentError> e) {
        // The message is recorded only when no form came with the error; a form handed over beside
        // an error would leave formError empty and fail the test.
        formError = e && !f ? e->message : "";
    });
    q.Frame();
    EXPECT_EQ(updateError, "offline");
    EXPECT_EQ(formError, "no form");
}

TEST(LocalSecondAdNetwork, BannerLoadsPaysAndGoesQuietWhenDestroyed) {
    ManualQueue q;
    TimedAdPresenter presenter(q.queue);
    ServiceSettings s;
    s.collapsibleBanner.loadDelaySeconds = 0.5;
    s.revenuePerImpression = 1.5;
    LocalSecondAdNetwork network(s, presenter, q.queue);
    bool initialised = false;
    network.Initialize([&] { initialised = true; });
    q.RunFor(0.5);
    EXPECT_TRUE(initialised);

    auto banner = network.CreateBottomAdaptiveBanner("cb");
    std::string response;
    int64_t micros = 0;
    banner->onLoaded.Subscribe([&](const std::string& r) { response = r; });
    banner->onPaid.Subscribe([&](const AdValue& v) { micros = v.valueMicros; });
    banner->Load({{{"collapsible", "bottom"}}});
    q.RunFor(1.0);
    EXPECT_NE(response.find("collapsible: bottom"), std::string::npos);
    // Revenue is set in whole currency units and paid in micros: 1.5 * 1,000,000 = 1,500,000.
    EXPECT_EQ(micros, 1500000);

    auto second = network.CreateBottomAdaptiveBanner("cb");
    bool late = false;
    second->onLoaded.Subscribe([&](const std::string&) { late = true; });
    second->Load({});
    // The handle goes before the 0.5 second load delay has passed, so the load still under way
    // must not reach the subscriber.
    second.reset();
    q.RunFor(1.0);
    EXPECT_FALSE(late);
    // Only the first banner still counts; dropping the second handle was enough to remove it,
    // without a call to Destroy.
    EXPECT_EQ(network.LiveBanners(), 1);
    banner->Destroy();
    EXPECT_EQ(network.LiveBanners(), 0);
}

TEST(LocalSecondAdNetwork, NoFillReportsAFailure) {
    ManualQueue q;
    TimedAdPresenter presenter(q.queue);
    ServiceSettings s;
    s.collapsibleBanner.fillRate = 0.0;
    LocalSecondAdNetwork network(s, presenter, q.queue);
    auto banner = network.CreateBottomAdaptiveBanner("cb");
    std::string error;
    banner->onLoadFailed.Subscribe([&](const std::string& e) { error = e; });
    banner->Load({});
    q.RunFor(1.0);
    EXPECT_NE(error.find("No fill"), std::string::npos);
}
