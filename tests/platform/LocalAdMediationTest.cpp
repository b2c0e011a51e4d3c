/*
 * Drives a simulated ad service and an engine-based presenter through loading, showing and closing
 * ads, and checks which events come out and when. The service works through a queue that the tests
 * turn by hand, so simulated time passes only when a test calls Frame or RunFor. A recorder turns
 * events into letters, which shows order and repeats in a single string comparison. Queue,
 * presenter and service are built in that order, since each is handed the ones before it. The last
 * two tests use the engine harness instead and close or hide the ad themselves.
 */
#include <gtest/gtest.h>

#include "platform/LocalAdMediation.h"
#include "tests/platform/PlatformTestSupport.h"

using namespace platform;
using platform::testing::ManualQueue;

namespace {

// Records the ad's life as one line of letters: L loaded, F load failed,
// D displayed, X display failed, P paid, R reward, H hidden.
struct Recorder {
    std::string trace;
    // The handlers keep a pointer to this object and nothing here unsubscribes them. A recorder
    // must therefore not be copied or moved, and the queue may run only while it exists. It
    // listens to one kind of ad and ignores the others.
    explicit Recorder(AdMediationService& ads, AdKind kind) {
        auto& e = ads.Events(kind);
        e.loaded.Subscribe([this](const std::string&, const AdInfo&) { trace += 'L'; });
        e.loadFailed.Subscribe([this](const std::string&, const AdErrorInfo&) { trace += 'F'; });
        e.displayed.Subscribe([this](const std::string&, const AdInfo&) { trace += 'D'; });
        e.displayFailed.Subscribe(
            [this](const std::string&, const AdErrorInfo&, const AdInfo&) { trace += 'X'; });
        e.revenuePaid.Subscribe([this](const std::string&, const AdInfo&) { trace += 'P'; });
        e.rewardReceived.Subscribe(
            [this](const std::string&, const AdReward&, const AdInfo&) { trace += 'R'; });
        e.hidden.Subscribe([this](const std::string&, const AdInfo&) { trace += 'H'; });
    }
};

// Gives every kind of ad the same behaviour. The waits in the tests are picked to outlast these
// times: 0.6 s covers the 0.5 s load and 2.5 s covers the 2 s show.
ServiceSettings Settings(double fill, double displayFail = 0.0) {
    ServiceSettings s;
    for (auto& sim : s.ads) {
        sim.fillRate = fill;
        sim.displayFailRate = displayFail;
        sim.loadDelaySeconds = 0.5;
        sim.showSeconds = 2.0;
    }
    return s;
}

}  // namespace

TEST(LocalAdMediation, FullScreenLifeCycleByKindAndSettings) {
    struct Case {
        AdKind kind;
        double fill;
        double displayFail;
        bool grant;
        const char* trace;
    };
    // R appears only for a rewarded ad with the grant switched on, and it comes before H. Showing
    // after a failed load still answers, with X. A failed display ends the sequence there, with no
    // payment and no H.
    const Case cases[] = {
        {AdKind::Interstitial, 1.0, 0.0, true, "LDPH"}, {AdKind::Rewarded, 1.0, 0.0, true, "LDPRH"},
        {AdKind::Rewarded, 1.0, 0.0, false, "LDPH"},    {AdKind::AppOpen, 1.0, 0.0, true, "LDPH"},
        {AdKind::Interstitial, 0.0, 0.0, true, "FX"},   {AdKind::Interstitial, 1.0, 1.0, true, "LX"},
    };
    for (const Case& c : cases) {
        ManualQueue q;
        TimedAdPresenter presenter(q.queue);
        ServiceSettings s = Settings(c.fill, c.displayFail);
        s.grantReward = c.grant;
        LocalAdMediation ads(s, presenter, q.queue);
        Recorder rec(ads, c.kind);
        ads.Load(c.kind, "unit");
        q.Frame();
        EXPECT_EQ(rec.trace, "") << "events arrive in a later frame";
        q.RunFor(0.6);
        // Readiness depends on the fill alone. The row that fails to display is still ready here,
        // because its failure comes only with Show.
        EXPECT_EQ(ads.IsReady(c.kind, "unit"), c.fill > 0);
        ads.Show(c.kind, "unit", "place");
        // Show uses up the loaded ad at once, before any frame has run, so one load cannot be
        // shown twice.
        EXPECT_FALSE(ads.IsReady(c.kind, "unit"));
        q.RunFor(2.5);
        EXPECT_EQ(rec.trace, c.trace) << AdKindName(c.kind) << " fill " << c.fill;
    }
}

TEST(LocalAdMediation, SecondLoadWhileLoadingOrLoadedDoesNothing) {
    ManualQueue q;
    TimedAdPresenter presenter(q.queue);
    LocalAdMediation ads(Settings(1.0), presenter, q.queue);
    Recorder rec(ads, AdKind::Interstitial);
    ads.Load(AdKind::Interstitial, "unit");
    // This repeat falls within the 0.5 s load, and the one further down comes after the ad has
    // loaded. If either started a new load, the trace would hold more than one L.
    ads.Load(AdKind::Interstitial, "unit");
    q.RunFor(1.0);
    ads.Load(AdKind::Interstitial, "unit");
    q.RunFor(1.0);
    EXPECT_EQ(rec.trace, "L");
}

TEST(LocalAdMediation, EventsQueuedWhenTheServiceGoesAwayAreDropped) {
    ManualQueue q;
    TimedAdPresenter presenter(q.queue);
    std::string trace;
    {
        // The inner block destroys the service while its load is still waiting, but the queue, the
        // presenter and trace live on.
        LocalAdMediation ads(Settings(1.0), presenter, q.queue);
        ads.Events(AdKind::Interstitial).loaded.Subscribe([&](const std::string&, const AdInfo&) {
            trace += 'L';
        });
        ads.Load(AdKind::Interstitial, "unit");
    }
    // Runs well past the load delay. Work left over from the service would now touch a destroyed
    // object, so it has to be dropped.
    q.RunFor(1.0);
    EXPECT_EQ(trace, "");
}

TEST(LocalAdMediation, InitialisesOnceInALaterFrame) {
    ManualQueue q;
    TimedAdPresenter presenter(q.queue);
    LocalAdMediation ads(Settings(1.0), presenter, q.queue);
    int initialised = 0;
    ads.onSdkInitialized.Subscribe([&] { ++initialised; });
    ads.InitializeSdk();
    // Two requests made before the start-up finishes share one notification, hence the count of 1
    // below.
    ads.InitializeSdk();
    EXPECT_FALSE(ads.IsSdkInitialized());
    q.RunFor(1.0);
    EXPECT_TRUE(ads.IsSdkInitialized());
    EXPECT_EQ(initialised, 1);
    ads.InitializeSdk();
    q.Frame();
    EXPECT_EQ(initialised, 2) << "asking again after the start-up answers again";
}

TEST(LocalAdMediation, BannerLoadsOnCreateAndPaysWhenShown) {
    ManualQueue q;
    TimedAdPresenter presenter(q.queue);
    LocalAdMediation ads(Settings(1.0), presenter, q.queue);
    Recorder rec(ads, AdKind::Banner);
    // Creating the view starts the load without a call to Load. Payment waits until the view is
    // shown, so the trace stops at L for now.
    ads.CreateAdView(AdKind::Banner, "banner", AdViewPosition::BottomCenter);
    q.RunFor(1.0);
    EXPECT_EQ(rec.trace, "L");
    ads.ShowAdView(AdKind::Banner, "banner");
    q.Frame();
    EXPECT_EQ(rec.trace, "LP");
    // The layout is in units of a 1080 by 1920 screen. BottomCenter puts the lower edge at 1920,
    // and the banner spans the full width. An id that was never created gives an empty rectangle.
    const AdRect rect = ads.GetAdViewLayout(AdKind::Banner, "banner");
    EXPECT_FLOAT_EQ(rect.y + rect.height, 1920.f);
    EXPECT_FLOAT_EQ(rect.width, 1080.f);
    EXPECT_EQ(ads.GetAdViewLayout(AdKind::Banner, "unknown"), AdRect{});
}

TEST(LocalAdMediation, EmptyUnitIdsAreIgnored) {
    ManualQueue q;
    TimedAdPresenter presenter(q.queue);
    LocalAdMediation ads(Settings(1.0), presenter, q.queue);
    ads.Load(AdKind::Interstitial, "");
    ads.CreateAdView(AdKind::Banner, "", AdViewPosition::BottomCenter);
    // Looking at the queue is stricter than waiting for events: an ignored call must not post any
    // work at all.
    EXPECT_EQ(q.queue.Pending(), 0u);
}

#include "engine/core/Harness.h"
#include "platform/EngineAdPresenter.h"

TEST(EngineAdPresenter, ARewardedAdCountsAsWatchedOnlyAfterItsTime) {
    struct Case {
        AdKind kind;
        float closeAfter;
        bool watched;
    };
    // The ad is asked to run for 3 seconds. Closing a rewarded one after 1 s does not count as
    // watched, 3.1 s does. An interstitial has no such condition, so 0.2 s is enough.
    const Case cases[] = {
        {AdKind::Rewarded, 1.f, false},
        {AdKind::Rewarded, 3.1f, true},
        {AdKind::Interstitial, 0.2f, true},
    };
    for (const Case& c : cases) {
        engine::Harness harness;
        EngineAdPresenter presenter;
        // An optional separates "not answered yet" from "answered with false".
        std::optional<bool> watched;
        presenter.PresentFullscreen(c.kind, "shop", 3.0, [&](bool w) { watched = w; });
        ASSERT_NE(presenter.FullscreenPanel(), nullptr);
        harness.RunFor(c.closeAfter);
        // Running out the time does not end the ad. Even after 3.1 s the callback waits for
        // CloseFullscreen, which then answers before it returns.
        EXPECT_FALSE(watched.has_value());
        presenter.CloseFullscreen();
        ASSERT_TRUE(watched.has_value());
        EXPECT_EQ(*watched, c.watched) << AdKindName(c.kind) << " closed after " << c.closeAfter;
        // The panel is looked for again only after a step, by which time it must be gone.
        harness.Step();
        EXPECT_EQ(presenter.FullscreenPanel(), nullptr);
        presenter.CloseFullscreen();  // a second close does nothing
    }
}

TEST(EngineAdPresenter, BannerStripComesAndGoes) {
    engine::Harness harness;
    EngineAdPresenter presenter;
    // The strip starts at 1770 and is 150 high, so it ends at 1920. Each kind has its own view, so
    // showing the banner must not create one for MRec.
    presenter.SetAdViewVisible(AdKind::Banner, true, AdRect{0, 1770, 1080, 150});
    ASSERT_NE(presenter.AdView(AdKind::Banner), nullptr);
    EXPECT_EQ(presenter.AdView(AdKind::MRec), nullptr);
    presenter.SetAdViewVisible(AdKind::Banner, false, {});
    harness.Step();
    EXPECT_EQ(presenter.AdView(AdKind::Banner), nullptr);
}
