// The local store, review and audio-ad stand-ins: what services.json makes
// them answer, always on the queue, in a later pump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LocalStoreServices.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

using platform::testing::ManualQueue;

TEST(LocalStoreServices, UpdateInformationFollowsTheSettings) {
    struct Case {
        bool available, immediate;
        const char* error;
    };
    // The last case sets an error together with an available update: the error text is passed on,
    // but the information beside it still follows the settings.
    for (const Case& c : {Case{false, false, ""}, Case{true, false, ""}, Case{true, true, ""},
                          Case{true, true, "no store"}}) {
        ManualQueue q;
        platform::ServiceSettings settings;
        settings.updateAvailable = c.available;
        settings.immediateUpdateAllowed = c.immediate;
        settings.updateError = c.error;
        platform::LocalAppUpdateService store(settings, q.queue);
        std::optional<platform::AppUpdateInfo> info;
        std::string error;
        store.RequestUpdateInfo([&](const platform::AppUpdateInfo& i, const std::string& e) {
            info = i;
            error = e;
        });
        // An optional is used so that "not answered yet" can be told from an answer saying that no
        // update is available.
        EXPECT_FALSE(info.has_value()) << "answers in a later pump";
        q.Frame();
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->availability == platform::UpdateAvailability::Available, c.available);
        EXPECT_EQ(info->immediateAllowed, c.immediate);
        EXPECT_EQ(error, c.error);
    }
}

TEST(LocalStoreServices, TheReviewFlowIsRecordedAndARefusalCarriesItsError) {
    ManualQueue q;
    platform::ServiceSettings settings;
    platform::HeadlessStorePresenter presenter(q.queue);
    platform::LocalReviewService review(settings, q.queue, presenter);
    std::vector<std::string> seen;
    // The review is launched from inside the answer to the request, using the info just received.
    // The service therefore has to accept a new call while it is delivering a callback.
    review.RequestReviewFlow([&](const platform::ReviewInfo& info, const std::string& error) {
        seen.push_back("flow " + std::to_string(info.flowId) + " '" + error + "'");
        review.LaunchReviewFlow(info, [&] { seen.push_back("ended"); });
    });
    // Half a second covers both steps, the answer to the request and the end of the review
    // launched from it.
    q.RunFor(0.5);
    EXPECT_EQ(seen, (std::vector<std::string>{"flow 1 ''", "ended"}));
    EXPECT_EQ(review.Answers(), (std::vector<int>{0}));

    // The settings change after the service was built and the next request already follows them.
    // The service looks at the caller's object and not at a copy, so the settings must outlive it.
    settings.reviewError = "quota";
    review.RequestReviewFlow(
        [&](const platform::ReviewInfo&, const std::string& error) { seen.push_back(error); });
    q.Frame();
    EXPECT_EQ(seen.back(), "quota");
    // The refused request counts as well.
    EXPECT_EQ(review.Requests(), 2);
}

TEST(LocalStoreServices, TheAudioLogoUnitFillsPlaysClosesAndFillsAgain) {
    ManualQueue q;
    platform::ServiceSettings settings;
    settings.audioAdInitDelaySeconds = 0.1;
    settings.audioAdFillDelaySeconds = 0.5;
    settings.audioAdSeconds = 1.0;
    settings.audioAdRevenue = 2.5;
    platform::HeadlessStorePresenter presenter(q.queue);
    platform::LocalAudioAdService service(settings, q.queue, presenter);
    std::vector<std::string> events;
    service.onInitializationFailed.Subscribe([&](const std::string& m) { events.push_back("failed " + m); });
    service.onInitializationFinished.Subscribe([&] { events.push_back("initialised"); });

    service.Initialize("");
    q.RunFor(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"failed no application key"}));
    // The failed attempt before this does not block a second one. The delay of 0.1 seconds passes
    // within the 0.2 run below.
    service.Initialize("key");
    q.RunFor(0.2);
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(events.back(), "initialised");

    // Clears the start-up events so that the list compared at the end holds only those of the ad
    // unit.
    events.clear();
    auto unit = service.CreateAdUnit(platform::AudioAdUnitType::AudioLogoAd);
    unit->onAvailabilityChanged.Subscribe([&](bool a) { events.push_back(a ? "available" : "unavailable"); });
    unit->onShow.Subscribe([&] { events.push_back("shown"); });
    unit->onImpression.Subscribe([&](const platform::AudioAdImpression& i) {
        // std::to_string writes a double with six decimals, so 2.5 becomes "2.500000" in the
        // expected list.
        events.push_back("impression " + std::to_string(i.revenue));
    });
    unit->onClose.Subscribe([&] { events.push_back("closed"); });
    unit->onBlocked.Subscribe([&] { events.push_back("blocked"); });
    unit->SetPosition(platform::AudioAdLocation::TopLeft, 40, 260, 150);

    unit->ShowAd();  // nothing ready yet
    q.Frame();
    // Passes the fill delay of 0.5 seconds, which makes the unit available for the second ShowAd.
    q.RunFor(0.6);
    unit->ShowAd();
    // The ad plays for 1.0 second and closes within these 1.2 seconds. Counted from the close, the
    // next fill is due about 1.5 seconds after the show, so it falls into the 0.6 run that
    // follows.
    q.RunFor(1.2);
    q.RunFor(0.6);
    // Showing uses up the filled ad, so "unavailable" comes before "shown". Subscribers see the
    // events in exactly this order.
    EXPECT_EQ(events, (std::vector<std::string>{"blocked", "available", "unavailable", "shown",
                                                "impression 2.500000", "closed", "available"}));
}

}  // namespace
