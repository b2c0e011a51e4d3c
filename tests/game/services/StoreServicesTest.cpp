// The review controller and the audio logo ad over their recording fakes.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/base/Log.h"
#include "game/services/InAppReviewController.h"
#include "game/services/PlayOnLogoAd.h"
#include "platform/DeviceServices.h"
#include "platform/fakes/FakeDeviceServices.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

// Adds the device services to the base fixture: the fakes for reviews and audio ads, and an audio
// engine with a null device, so that pausing the sound can be observed.
class StoreServices : public services_test::ServicesFixture {
protected:
    StoreServices() {
        // The logo ad keeps a static instance. One left from an earlier test would make the next
        // component destroy itself.
        PlayOnLogoAd::ResetForTests();
        engine::Audio::Init(std::make_unique<engine::NullAudioDevice>());
        platform::DeviceServices d;
        d.review = &review;
        d.audioAd = &audio;
        // A recognisable key, so that a test can look for it in the events sent.
        d.audioAdApiKey = "secret-app-key";
        device = std::make_unique<platform::ScopedDeviceServices>(d);
    }
    ~StoreServices() override {
        PlayOnLogoAd::ResetForTests();
        // The pause flag is static too; a test that ends during an ad must not leave the next one
        // silent.
        engine::Audio::SetPaused(false);
    }

    // A logo ad component initialised, its unit made and an ad ready.
    PlayOnLogoAd& ReadyLogoAd(bool turnOn = true) {
        PlayOnLogoAd& logo = Make<PlayOnLogoAd>();
        // The order counts: the ad unit is made only when the service reports that it is
        // initialised, so Unit() can be used only after this call.
        audio.FireInitialized();
        audio.Unit()->onAvailabilityChanged.Invoke(true);
        logo.SetTurnOnAd(turnOn);
        return logo;
    }

    platform::FakeReviewService review;
    platform::FakeAudioAdService audio;
    std::unique_ptr<platform::ScopedDeviceServices> device;
};

TEST_F(StoreServices, ReviewIsAskedOneFrameLaterLaunchedAndRefusalsEndSilently) {
    InAppReviewController& controller = Make<InAppReviewController>();
    harness.Step();
    engine::LogCapture log;

    // The request only starts a routine. The flow is asked for in the next frame and launched
    // after the store has answered, so each stage below needs its own step.
    controller.ReviewRequest();
    EXPECT_TRUE(review.calls.empty()) << "returns at once, asks nothing yet";
    harness.Step();
    ASSERT_EQ(review.calls, (std::vector<std::string>{"RequestReviewFlow"}));

    review.AnswerRequest();
    harness.Step();
    ASSERT_EQ(review.calls.size(), 2u);
    EXPECT_EQ(review.calls[1], "LaunchReviewFlow 7");
    review.EndLaunch();
    harness.Step();

    // Two requests run two flows; a refused one launches nothing and says nothing.
    controller.ReviewRequest();
    controller.ReviewRequest();
    harness.Step();
    EXPECT_EQ(review.pendingRequests.size(), 2u);
    // One of the two pending requests is refused and the other granted. With the first flow that
    // makes two launches for three requests.
    review.AnswerRequest("quota reached");
    review.AnswerRequest();
    harness.Step();
    EXPECT_EQ(review.calls.back(), "LaunchReviewFlow 7");
    EXPECT_EQ(std::count(review.calls.begin(), review.calls.end(), "LaunchReviewFlow 7"), 2);
    EXPECT_EQ(controller.RequestCount(), 3);
    // The refusal must not show up as a warning or an error either.
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.message;
}

TEST_F(StoreServices, ReviewWithoutAStoreDoesNothing) {
    // An empty set of services covers the fixture's own until the end of this test, so the
    // controller finds no review service.
    platform::ScopedDeviceServices none{platform::DeviceServices{}};
    InAppReviewController& controller = Make<InAppReviewController>();
    controller.ReviewRequest();
    // Enough frames pass for the delayed request to have been made if there were one.
    harness.RunFor(0.1f);
    EXPECT_TRUE(review.calls.empty());
}

TEST_F(StoreServices, LogoAdSetsTheServiceUpWithThePlayersConsent) {
    struct Case {
        platform::AudioAdRegulation regulation;
        platform::ConsentStatus consentStatus;
        const char* declared;  // nullptr: nothing declared
    };
    // Under GDPR the declared value follows the consent status: Obtained gives true, Required
    // gives false. Under CCPA, Required gives do-not-sell. Without a regulation nothing is
    // declared, even with consent obtained.
    const Case cases[] = {
        {platform::AudioAdRegulation::Gdpr, platform::ConsentStatus::Obtained, "SetGdprConsent true"},
        {platform::AudioAdRegulation::Gdpr, platform::ConsentStatus::Required, "SetGdprConsent false"},
        {platform::AudioAdRegulation::Ccpa, platform::ConsentStatus::Required, "SetDoNotSell true"},
        {platform::AudioAdRegulation::None, platform::ConsentStatus::Obtained, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.regulation));
        // The component is a singleton, so each case must start without an instance.
        PlayOnLogoAd::ResetForTests();
        platform::FakeAudioAdService service;
        service.regulation = c.regulation;
        consent.status = c.consentStatus;
        PlayOnLogoAd& logo = Make<PlayOnLogoAd>([&](PlayOnLogoAd& p) {
            // The service set on the component is used instead of the installed one, while the key
            // still comes from the installed device services.
            p.service = &service;
            p.logLvl = platform::AudioAdLogLevel::Debug;
            p.isChildDirect = true;
        });
        // Before the service has answered there are just the three set-up calls, and no ad unit.
        EXPECT_EQ(service.calls, (std::vector<std::string>{"SetLogLevel 2", "SetIsChildDirected true",
                                                           "Initialize secret-app-key"}));
        EXPECT_FALSE(logo.HasAdUnit());
        service.FireInitialized();
        std::vector<std::string> expected = {"SetLogLevel 2", "SetIsChildDirected true",
                                             "Initialize secret-app-key"};
        // Consent is declared after initialisation but before the ad unit is created, and the
        // exact comparison of the list holds that order.
        if (c.declared) expected.push_back(c.declared);
        expected.push_back("CreateAdUnit");
        EXPECT_EQ(service.calls, expected);
        EXPECT_EQ(service.Unit()->calls, (std::vector<std::string>{"SetPosition"}));
        // The service is local to this round, so the component using it is destroyed first.
        engine::Destroy(logo.gameObject());
        harness.Step();
    }
}

TEST_F(StoreServices, LogoAdShowsOnlyWhenReadyOnAndNotRemoved) {
    struct Case {
        bool available, noAd, turnOn, shows;
    };
    // An ad shows only if it is available, ads are not removed and the switch is on. Each of the
    // three conditions fails alone in one row, and the last row fails all of them.
    const Case cases[] = {
        {true, false, true, true},   {false, false, true, false}, {true, true, true, false},
        {true, false, false, false}, {false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.available << c.noAd << c.turnOn);
        PlayOnLogoAd::ResetForTests();
        PlayOnLogoAd& logo = ReadyLogoAd(c.turnOn);
        // ReadyLogoAd has already reported an ad as available, so a false here takes it away
        // again.
        audio.Unit()->onAvailabilityChanged.Invoke(c.available);
        logo.SetIsNoAd(c.noAd);
        logo.ShowLogoAd();
        // Calling back() on an empty vector is undefined, so emptiness is tested first.
        const bool shown = !audio.Unit()->calls.empty() && audio.Unit()->calls.back() == "ShowAd";
        EXPECT_EQ(shown, c.shows);
        EXPECT_EQ(engine::Audio::IsPaused(), c.shows);
        EXPECT_EQ(logo.IsHoldingAudio(), c.shows);
        // Closing is also done where nothing was shown, and must leave the sound on there too.
        logo.CloseLogoAd();
        EXPECT_FALSE(engine::Audio::IsPaused());
        engine::Destroy(logo.gameObject());
        harness.Step();
    }
}

TEST_F(StoreServices, LogoAdReportsWholeSecondsWatchedAndRevenuePerImpression) {
    PlayOnLogoAd& logo = ReadyLogoAd();
    harness.Step();
    logo.ShowLogoAd();
    // The ad stays up for about 2.1 s, and started seconds count in full, so 3 is reported.
    harness.RunFor(2.1f, 0.05f);
    // The revenue is given per thousand impressions: 2.5 / 1000 = 0.0025 for this one, as checked
    // below.
    audio.Unit()->onImpression.Invoke({2.5, "logo-placement", "AudioLogoAd"});
    audio.Unit()->onClose.Invoke();
    EXPECT_FALSE(engine::Audio::IsPaused());

    ASSERT_FALSE(analytics.events.empty());
    const auto& event = analytics.events.back();
    EXPECT_EQ(event["id"], "watch_ad_spent_time");
    EXPECT_EQ(event["fields"]["watch_time"], "3");
    EXPECT_EQ(event["fields"]["ad_type"], "audio ad");
    // Fields without a value carry the text "null", not a JSON null.
    EXPECT_EQ(event["fields"]["network_name"], "null");
    EXPECT_EQ(event["fields"]["placement"], "null");
    EXPECT_EQ(event["fields"]["network_placement"], "null");
    EXPECT_EQ(event["fields"]["ad_unit_id"], "fake-logo");
    EXPECT_EQ(event.dump().find("secret-app-key"), std::string::npos) << "the key stays out of telemetry";

    ASSERT_EQ(attribution.events.size(), 1u);
    EXPECT_EQ(attribution.events[0]["adPlatform"], "FakeAudioAds");
    EXPECT_EQ(attribution.events[0]["currency"], "USD");
    EXPECT_DOUBLE_EQ(attribution.events[0]["revenue"].get<double>(), 0.0025);

    struct Watch {
        double shown, closed;
        int seconds;
    };
    // The difference is rounded up and never negative: 0 to 0.01 gives 1, 1 to 3 gives exactly 2,
    // and a close before the show (3 to 2) gives 0.
    for (const Watch& w :
         {Watch{0, 2.1, 3}, Watch{1, 3, 2}, Watch{5, 5, 0}, Watch{0, 0.01, 1}, Watch{3, 2, 0}})
        EXPECT_EQ(PlayOnLogoAd::WatchSeconds(w.shown, w.closed), w.seconds) << w.shown << " " << w.closed;
}

TEST_F(StoreServices, LogoAdGivesTheSoundBackWhenBlockedOrNeverClosed) {
    PlayOnLogoAd& logo = ReadyLogoAd();
    logo.ShowLogoAd();
    ASSERT_TRUE(engine::Audio::IsPaused());
    // A blocked ad may bring no close event, so blocking alone must give the sound back.
    audio.Unit()->onBlocked.Invoke();
    EXPECT_FALSE(engine::Audio::IsPaused());

    logo.ShowLogoAd();
    ASSERT_TRUE(engine::Audio::IsPaused());
    engine::Time::SetTimeScale(0.f);  // the limit runs on real time
    // One second before the limit the sound is still held; the next 1.5 s go half a second past
    // it, with no event from the service.
    harness.RunFor(PlayOnLogoAd::kAudioResumeLimitSeconds - 1.f, 0.5f);
    EXPECT_TRUE(engine::Audio::IsPaused());
    harness.RunFor(1.5f, 0.5f);
    EXPECT_FALSE(engine::Audio::IsPaused());
    engine::Time::SetTimeScale(1.f);
}

TEST_F(StoreServices, ASecondLogoAdDestroysItselfAndTheFirstGoesOn) {
    PlayOnLogoAd& first = ReadyLogoAd();
    engine::GameObject& secondObject = Make<PlayOnLogoAd>({}, "Later").gameObject();
    // The second object is destroyed within the next frame, so it is watched through a Ref, which
    // then compares equal to null. The plain reference must not be used after that.
    engine::Ref<engine::GameObject> second(&secondObject);
    harness.Step();
    EXPECT_TRUE(second == nullptr);
    EXPECT_EQ(PlayOnLogoAd::Instance().Get(), &first);
    // The second component must leave before it touches the service, or the service would be
    // initialised twice.
    EXPECT_EQ(std::count(audio.calls.begin(), audio.calls.end(), "Initialize secret-app-key"), 1);

    first.OnApplicationPause(true);
    EXPECT_EQ(audio.calls.back(), "OnApplicationPause true");
    first.ShowLogoAd();
    EXPECT_EQ(audio.Unit()->calls.back(), "ShowAd");
    first.CloseLogoAd();
}

TEST_F(StoreServices, AFailedInitialisationLeavesTheLogoAdOff) {
    engine::LogCapture log;
    PlayOnLogoAd& logo = Make<PlayOnLogoAd>();
    audio.FireInitFailed("bad key");
    EXPECT_TRUE(log.Contains("Play On error: bad key", engine::LogLevel::Error));
    EXPECT_FALSE(logo.HasAdUnit());
    logo.SetTurnOnAd(true);
    // Even switched on, the component has no ad unit, so showing does nothing. Pausing the sound
    // here would leave it off with no ad to end it.
    logo.ShowLogoAd();
    EXPECT_FALSE(engine::Audio::IsPaused());
}

}  // namespace
