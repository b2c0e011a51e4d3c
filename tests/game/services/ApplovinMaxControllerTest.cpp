/*
 * Runs the AppLovin MAX controller against fake mediation, consent and analytics services. A test
 * sets up the controller, marks ads as ready, asks for a show and then fires the network's events
 * by hand, so it decides when an ad closes, fails or grants a reward. Results are collected in
 * lists and strings that grow with every answer, which exposes a callback that runs twice as well
 * as one that never runs. The controller has static state and the call log outlives a single show,
 * so looping tests reset or clear them between rows. Tests with a notice also run the clock,
 * because the ad waits for the notice to open.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/services/ApplovinMaxController.h"
#include "game/services/Inform.h"
#include "tests/game/services/ServicesFixture.h"

using Kel::Ad::AdResult;
using Kel::Ad::ApplovinMaxController;
using platform::AdErrorInfo;
using platform::AdKind;
using platform::FakeAdMediation;

namespace {

// Stands in for the network's side of a show: each helper fires one mediation event for a unit,
// and nothing happens to an ad until a test calls one.
class AdsTest : public services_test::ServicesFixture {
public:
    // Every result a show callback delivered, in order.
    std::vector<int> results;
    // The callback appends to the fixture's list, so a second answer to one show appears as an
    // extra entry instead of overwriting the first.
    ApplovinMaxController::ResultCallback Record() {
        return [this](AdResult r) { results.push_back(static_cast<int>(r)); };
    }
    void Hidden(AdKind kind, const std::string& unit) {
        ads.Events(kind).hidden.Invoke(unit, FakeAdMediation::Info(unit));
    }
    void Displayed(AdKind kind, const std::string& unit) {
        ads.Events(kind).displayed.Invoke(unit, FakeAdMediation::Info(unit));
    }
    void DisplayFailed(AdKind kind, const std::string& unit) {
        ads.Events(kind).displayFailed.Invoke(unit, AdErrorInfo{-1, "Internal", "failed", {}},
                                              FakeAdMediation::Info(unit));
    }
    void Reward(const std::string& unit) {
        ads.Events(AdKind::Rewarded)
            .rewardReceived.Invoke(unit, platform::AdReward{}, FakeAdMediation::Info(unit));
    }
};

// The notice template: a cover, a banner cover and a one-second show animation.
engine::GameObject& TestNotice(engine::Transform* parent) {
    auto& root = engine::GameObject::Create("InformCanvas", parent);
    auto& cover = engine::GameObject::Create("Cover", &root.transform());
    auto& banner = engine::GameObject::Create("BannerCover", &root.transform());
    // The cover starts hidden, so its active flag tells the tests whether the notice is up.
    cover.SetActive(false);
    auto& inform = root.AddComponent<Kel::Ad::Utils::Inform>();
    inform.gobjCover = cover;
    inform.gobjBanner = banner;
    root.AddComponent<Kel::Ad::Utils::ShowAnimation>();
    return root;
}

}  // namespace

TEST_F(AdsTest, InterstitialGateAnswersEveryRefusalReasonAtOnce) {
    struct Case {
        bool async;
        bool noAd;
        bool initialise;
        bool ready;
        int expected;
        bool shows;
    };
    // Before initialisation the answer depends on asyncWithRemote: 4 when it is off, 12 when it is
    // on, and 14 when it is on and ads are removed. After initialisation, removed ads give 2 and
    // an ad that is not ready gives 16. In the last row the ad shows, so -1 is never compared.
    const Case cases[] = {
        {false, false, false, true, 4, false},  {true, false, false, true, 12, false},
        {true, true, false, true, 14, false},   {false, true, true, true, 2, false},
        {false, false, true, false, 16, false}, {false, false, true, true, -1, true},
    };
    for (const Case& c : cases) {
        // The reset is static and comes before the new controller is made, so no row inherits
        // state from the one before.
        ApplovinMaxController::ResetForTests();
        ads.calls.clear();
        results.clear();
        auto& controller = Make<ApplovinMaxController>([&](ApplovinMaxController& m) {
            m.readServiceSettings = false;
            m.asyncWithRemote = c.async;
            m.interstitialAdUnitId = "inter";
        });
        // Set-up takes both steps: the network's notification leads to a consent request, and the
        // answer to that finishes it. Rows without the pair stay uninitialised.
        if (c.initialise) {
            ads.FireInitialized();
            consent.AnswerUpdate(std::nullopt, platform::ConsentStatus::NotRequired, false);
        }
        controller.SetIsNoAd(c.noAd);
        ads.SetReady(AdKind::Interstitial, "inter", c.ready);
        controller.ShowInterstitial(Record(), "win");
        if (c.shows) {
            // A show that starts gives no answer yet; that comes when the ad closes or fails.
            EXPECT_TRUE(results.empty());
            EXPECT_TRUE(ads.Called("Show interstitial inter win"));
        } else {
            EXPECT_EQ(results, std::vector<int>{c.expected}) << c.async << c.noAd << c.initialise << c.ready;
            EXPECT_FALSE(ads.Called("Show interstitial inter win"));
        }
        engine::Destroy(controller.gameObject());
        harness.Step();
    }
}

TEST_F(AdsTest, BoughtRemovalOfAdsStillShowsRewardedAds) {
    auto& controller = MakeInitialisedAds();
    controller.SetIsNoAd(true);
    // Every full-screen kind is made ready, so a refusal below can only come from the purchase and
    // not from a missing ad.
    for (auto kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen}) {
        ads.SetReady(kind,
                     kind == AdKind::Interstitial ? "inter"
                     : kind == AdKind::Rewarded   ? "reward"
                                                  : "open",
                     true);
    }
    // Drops the set-up calls, so the exact comparison at the end covers just the five requests
    // that follow.
    ads.calls.clear();
    controller.ShowInterstitial(Record(), "");
    controller.ShowOpenAdIfAvailable(Record(), "");
    controller.ShowBanner();
    controller.ShowMREC("home");
    bool failed = false;
    controller.ShowRewardedAd([] {}, [] {}, [&] { failed = true; }, "shop");
    // The interstitial answers 2 and the app-open ad 0. The banner and MREC requests take no
    // callback, so their refusal shows only as an absence from the call list.
    EXPECT_EQ(results, (std::vector<int>{2, 0}));
    EXPECT_FALSE(failed);
    EXPECT_EQ(ads.calls, std::vector<std::string>{"Show rewarded reward shop"});
}

TEST_F(AdsTest, InterstitialCallbackRunsOnceWithCompletedOrNotAvailable) {
    struct Case {
        const char* name;
        std::function<void(AdsTest&)> end;
        std::vector<int> results;
        bool reloads;
    };
    // The first event uses up the callback. In the last two rows the extra close must add nothing:
    // the results stay {1} and {16}, not {1, 1} or {16, 1}.
    const Case cases[] = {
        {"closed", [](AdsTest& t) { t.Hidden(AdKind::Interstitial, "inter"); }, {1}, true},
        {"display failed", [](AdsTest& t) { t.DisplayFailed(AdKind::Interstitial, "inter"); }, {16}, true},
        {"closed twice",
         [](AdsTest& t) {
             t.Hidden(AdKind::Interstitial, "inter");
             t.Hidden(AdKind::Interstitial, "inter");
         },
         {1},
         true},
        {"failed then closed",
         [](AdsTest& t) {
             t.DisplayFailed(AdKind::Interstitial, "inter");
             t.Hidden(AdKind::Interstitial, "inter");
         },
         {16},
         true},
    };
    auto& controller = MakeInitialisedAds();
    for (const Case& c : cases) {
        results.clear();
        // With the log empty, a load found after the row can come only from the close or the
        // failure, not from set-up.
        ads.calls.clear();
        ads.SetReady(AdKind::Interstitial, "inter", true);
        controller.ShowInterstitial(Record(), "win");
        c.end(*this);
        EXPECT_EQ(results, c.results) << c.name;
        EXPECT_EQ(ads.Called("Load interstitial inter"), c.reloads) << c.name;
    }
}

TEST_F(AdsTest, OpenAdGateAndDisplayFailureRelease) {
    auto& controller = MakeInitialisedAds();
    controller.ShowOpenAdIfAvailable(Record(), "");
    EXPECT_EQ(results, std::vector<int>{16});
    EXPECT_EQ(ads.Count("Load appOpen open"), 2) << "set-up load and the load asked for when none was ready";

    ads.SetReady(AdKind::AppOpen, "open", true);
    controller.ShowOpenAdIfAvailable(Record(), "");
    // The failure answers 16 and releases the callback, so the close that follows does not add a
    // second result for the same show.
    DisplayFailed(AdKind::AppOpen, "open");
    Hidden(AdKind::AppOpen, "open");
    EXPECT_EQ(results, (std::vector<int>{16, 16}));
}

TEST_F(AdsTest, RewardedOutcomeIsDecidedOncePerShow) {
    // r = reward reported, h = closed, f = display failed; '.' waits out the grace period.
    struct Case {
        const char* events;
        const char* outcome;
    };
    // A reward counts if it arrives before the grace period after the close runs out, so "hr."
    // pays while "h.r" has already been answered with no reward. A failure is answered without
    // waiting. In "rrh.h." the repeated reward and the repeated close change nothing.
    const Case cases[] = {
        {"rh.", "reward"}, {"h.", "no reward"}, {"hr.", "reward"},    {"h.r", "no reward"},
        {"f", "failed"},   {"fh.", "failed"},   {"rrh.h.", "reward"},
    };
    auto& controller = MakeInitialisedAds();
    for (const Case& c : cases) {
        std::string outcome;
        ads.SetReady(AdKind::Rewarded, "reward", true);
        // Later answers are appended with a plus sign, so a show answered twice would read
        // "reward+no reward" and fail the comparison.
        controller.ShowRewardedAd([&] { outcome += outcome.empty() ? "reward" : "+reward"; },
                                  [&] { outcome += outcome.empty() ? "no reward" : "+no reward"; },
                                  [&] { outcome += outcome.empty() ? "failed" : "+failed"; }, "rotate");
        for (const char* e = c.events; *e; ++e) {
            if (*e == 'r') Reward("reward");
            if (*e == 'h') Hidden(AdKind::Rewarded, "reward");
            if (*e == 'f') DisplayFailed(AdKind::Rewarded, "reward");
            // The extra 0.1 s carries the clock past the end of the grace period rather than just
            // up to it.
            if (*e == '.') harness.RunFor(ApplovinMaxController::kRewardGraceSeconds + 0.1f);
        }
        EXPECT_EQ(outcome, c.outcome) << c.events;
    }
}

TEST_F(AdsTest, ANewRewardedShowInTheGracePeriodFirstAnswersTheClosedOne) {
    auto& controller = MakeInitialisedAds();
    std::string outcome;
    auto show = [&](const std::string& name) {
        ads.SetReady(AdKind::Rewarded, "reward", true);
        // The name is captured by value because the callbacks run after this lambda has returned,
        // when its argument no longer exists. The outcome string lives as long as the test and is
        // shared by reference.
        controller.ShowRewardedAd([&, name] { outcome += name + ":reward "; },
                                  [&, name] { outcome += name + ":no reward "; },
                                  [&, name] { outcome += name + ":failed "; }, "");
    };
    show("first");
    Hidden(AdKind::Rewarded, "reward");
    show("second");  // before the first one's grace period has run out
    EXPECT_EQ(outcome, "first:no reward ");
    // With g as the grace period, the first ad's wait would end at 1.0 g. The second ad closes at
    // 0.8 g and the clock then runs past 1.8 g, so a leftover wait would show up as an extra
    // answer.
    harness.RunFor(ApplovinMaxController::kRewardGraceSeconds * 0.8f);
    Reward("reward");
    Hidden(AdKind::Rewarded, "reward");
    harness.RunFor(ApplovinMaxController::kRewardGraceSeconds + 0.1f);
    EXPECT_EQ(outcome, "first:no reward second:reward ");
}

TEST_F(AdsTest, RewardedNotReadyOrBeforeInitialisationRunsTheFailureCallback) {
    auto& controller = Make<ApplovinMaxController>([](ApplovinMaxController& m) {
        m.readServiceSettings = false;
        m.rewardAdUnitId = "reward";
    });
    // The network reports a ready ad, but the controller was never initialised, so the refusal
    // comes from the controller's own state.
    ads.SetReady(AdKind::Rewarded, "reward", true);
    int failures = 0;
    controller.ShowRewardedAd(
        {}, {}, [&] { ++failures; }, "");
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(controller.IsRewardAdAvailable());
}

TEST_F(AdsTest, FifthWatchedAdIsAMilestoneForEveryService) {
    FirebaseAnalyticController::isReady = true;
    auto& controller = MakeInitialisedAds();
    for (int i = 1; i <= 6; ++i) {
        // The three logs are emptied each round, which ties the milestone to the round that sent
        // it: present when i is 5 and not repeated when i is 6.
        analytics.events.clear();
        attribution.events.clear();
        app.events.clear();
        // An interstitial counts as watched once it is displayed; the test never closes it.
        Displayed(AdKind::Interstitial, "inter");
        const bool fifth = i == 5;
        const auto designs = analytics.DesignIds();
        EXPECT_EQ(std::count(designs.begin(), designs.end(), "WATCH_5_ADS"), fifth ? 1 : 0) << i;
        const auto attributed = attribution.Names();
        EXPECT_EQ(std::count(attributed.begin(), attributed.end(), "WATCH_5_ADS"), fifth ? 1 : 0) << i;
        // Stricter than the two counts above: in the fifth round the app log must hold this event
        // and nothing else.
        EXPECT_EQ(app.Names() == std::vector<std::string>{"WATCH_5_ADS"}, fifth) << i;
    }
    EXPECT_EQ(controller.adPrefs->watchAdCount, 6);
    // The total is also in the key-value store, so it survives the controller.
    EXPECT_EQ(harness.store().GetInt("WATCH_AD_NUM_ALL_GAME_LIFE"), 6);

    // A rewarded ad counts only when it grants its reward.
    ads.SetReady(AdKind::Rewarded, "reward", true);
    controller.ShowRewardedAd([] {}, [] {}, [] {}, "");
    // Display and close together leave the total at 6 here, unlike for an interstitial, because no
    // reward was reported.
    Displayed(AdKind::Rewarded, "reward");
    Hidden(AdKind::Rewarded, "reward");
    harness.RunFor(1.f);
    EXPECT_EQ(controller.adPrefs->watchAdCount, 6);
    ads.SetReady(AdKind::Rewarded, "reward", true);
    controller.ShowRewardedAd([] {}, [] {}, [] {}, "");
    // The grant alone moves the total from 6 to 7, before any close.
    Reward("reward");
    EXPECT_EQ(controller.adPrefs->watchAdCount, 7);
}

TEST_F(AdsTest, FailedInterstitialLoadsRetryWithGrowingDelay) {
    MakeInitialisedAds();
    // The delay doubles with each failure in a row and stops growing at 64 s: the sixth failure
    // reaches 2^6 = 64 and the seventh waits just as long.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (float delay : expected) {
        ads.calls.clear();
        ads.Events(AdKind::Interstitial)
            .loadFailed.Invoke("inter", AdErrorInfo{204, "NoFill", "No Fill", {}});
        // The check brackets the delay by 0.2 s on each side. For 8 s there is no load at 7.8 s
        // and exactly one by 8.2 s.
        harness.RunFor(delay - 0.2f);
        EXPECT_FALSE(ads.Called("Load interstitial inter")) << "too early for the retry after " << delay;
        harness.RunFor(0.4f);
        EXPECT_EQ(ads.Count("Load interstitial inter"), 1) << "retry after " << delay;
    }
    ads.Events(AdKind::Interstitial).loaded.Invoke("inter", FakeAdMediation::Info("inter"));
    ads.calls.clear();
    ads.Events(AdKind::Interstitial).loadFailed.Invoke("inter", AdErrorInfo{204, "NoFill", "No Fill", {}});
    // Enough for the first delay of 2 s but far short of 64 s, which the next failure would wait
    // if the successful load had not cleared the count.
    harness.RunFor(2.2f);
    EXPECT_TRUE(ads.Called("Load interstitial inter")) << "a load starts the back-off again";
}

TEST_F(AdsTest, ConsentAnsweredTwiceSetsUpTheUnitsOnce) {
    int initialised = 0;
    // The event is static, so the counter can be attached before a controller exists. It has to
    // be, because the event fires during the set-up on the next line.
    ApplovinMaxController::OnInitializedEvent.Subscribe([&] { ++initialised; });
    MakeInitialisedAds({}, true);
    EXPECT_TRUE(ads.hasUserConsent);
    ads.FireInitialized();  // a second notification makes a second consent request
    // This answer carries false, yet the consent stays true and no unit is loaded or created
    // again: only the first answer takes effect.
    consent.AnswerUpdate(std::nullopt, platform::ConsentStatus::NotRequired, false);
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(ads.Count("Load interstitial inter"), 1);
    EXPECT_EQ(ads.Count("Create banner banner 7"), 1);
    EXPECT_TRUE(ads.hasUserConsent);
}

TEST_F(AdsTest, UnitSetUpOrderAndEmptyUnitsStayUnset) {
    MakeInitialisedAds([](ApplovinMaxController& m) {
        m.interstitialAdUnitId = "";
        m.useBannerAdaptive = true;
        m.bannerPlacement = "bottom";
    });
    // Consent is passed on before the first unit is touched, and the banner's placement, extra and
    // background calls follow its creation. The interstitial has an empty id and so no entry at
    // all.
    const std::vector<std::string> expected = {"SetHasUserConsent false",
                                               "Load appOpen open",
                                               "Load rewarded reward",
                                               "Create banner banner 7",
                                               "Placement banner banner bottom",
                                               "Extra banner banner adaptive_banner=true",
                                               "Background banner banner alpha=0",
                                               "Create mrec mrec 3"};
    // Earlier calls are skipped by starting at the consent call. If that call were missing, the
    // range would be empty and the comparison would fail.
    auto from = std::find(ads.calls.begin(), ads.calls.end(), "SetHasUserConsent false");
    EXPECT_EQ(std::vector<std::string>(from, ads.calls.end()), expected);
    // An empty id leaves the event handlers unattached as well, so no event can start a load or a
    // retry for that kind.
    EXPECT_EQ(ads.Events(AdKind::Interstitial).loaded.Count(), 0u);
    EXPECT_EQ(ads.Events(AdKind::Interstitial).hidden.Count(), 0u);
    EXPECT_EQ(ads.userId.size(), 36u);
}

TEST_F(AdsTest, NoticedInterstitialAnswersAfterTheNoticeHasClosed) {
    struct Case {
        const char* name;
        bool ready;
        bool failDisplay;
        std::vector<int> results;
        bool noticeShown;
    };
    const Case cases[] = {
        {"not ready", false, false, {16}, false},
        {"shown and closed", true, false, {1}, true},
        {"display failed", true, true, {16}, true},
    };
    for (const Case& c : cases) {
        ApplovinMaxController::ResetForTests();
        results.clear();
        auto& controller =
            MakeInitialisedAds([](ApplovinMaxController& m) { m.informTemplate = TestNotice; });
        ASSERT_TRUE(controller.inform);
        engine::GameObject& cover = *controller.inform->gobjCover;
        ads.SetReady(AdKind::Interstitial, "inter", c.ready);
        controller.ShowInterstitialWithScreenText(Record(), "pause");
        // With no ad ready the caller is answered at once and the notice does not open.
        if (!c.ready) {
            EXPECT_EQ(results, c.results) << c.name;
            EXPECT_FALSE(cover.activeSelf()) << c.name;
        } else {
            EXPECT_TRUE(cover.activeSelf()) << c.name;
            harness.RunFor(1.1f);  // the notice opens, then one frame later the ad shows
            EXPECT_TRUE(ads.Called("Show interstitial inter pause")) << c.name;
            EXPECT_TRUE(results.empty()) << c.name;
            if (c.failDisplay) {
                DisplayFailed(AdKind::Interstitial, "inter");
            } else {
                Hidden(AdKind::Interstitial, "inter");
            }
            // No frame is run between the event and these checks, so the answer and the hiding of
            // the cover both happen within the event call.
            EXPECT_EQ(results, c.results) << c.name;
            EXPECT_FALSE(cover.activeSelf()) << c.name;
        }
        engine::Destroy(controller.gameObject());
        // The notice is destroyed separately from the controller. The step has to stay last,
        // because the controller is still read here after its own Destroy call.
        engine::Destroy(controller.inform->gameObject());
        harness.Step();
    }
}

// Callers that ask for a noticed interstitial while the notice is still opening
// each hear back exactly once, after the one ad behind the notice has closed; a
// regain of focus in the meantime does not take the notice over.
TEST_F(AdsTest, EveryNoticedInterstitialCallerIsAnsweredOnce) {
    struct Case {
        const char* name;
        bool failDisplay;
        int result;
    };
    const Case cases[] = {{"closed", false, 1}, {"display failed", true, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ApplovinMaxController::ResetForTests();
        ads.calls.clear();
        auto& controller =
            MakeInitialisedAds([](ApplovinMaxController& m) { m.informTemplate = TestNotice; });
        controller.SetFocusAd(true);
        ads.SetReady(AdKind::Interstitial, "inter", true);
        // The app-open ad is ready too, so if none shows during the notice, the reason is the
        // notice and not a missing ad.
        ads.SetReady(AdKind::AppOpen, "open", true);
        std::vector<std::string> answers;
        auto answer = [&answers](const char* who) {
            return [&answers, who](AdResult r) {
                answers.push_back(std::string(who) + " " + std::to_string(static_cast<int>(r)));
            };
        };
        controller.ShowInterstitialWithScreenText(answer("first"), "pause");
        // Falls inside the one-second opening animation, so the second caller arrives before an ad
        // has been shown.
        harness.RunFor(0.3f);
        controller.ShowInterstitialWithScreenText(answer("second"), "home");
        controller.OnApplicationFocus(true);  // clears the full-screen mark
        controller.OnApplicationFocus(true);  // would open an app-open ad over the notice
        harness.RunFor(1.1f);
        // The one ad carries the first caller's placement; the second caller's "home" never
        // reaches the network.
        EXPECT_EQ(ads.Count("Show interstitial inter pause"), 1);
        EXPECT_FALSE(ads.Called("Show interstitial inter home"));
        EXPECT_FALSE(ads.Called("Show appOpen open "));
        EXPECT_TRUE(answers.empty());

        if (c.failDisplay)
            DisplayFailed(AdKind::Interstitial, "inter");
        else
            Hidden(AdKind::Interstitial, "inter");
        // Leaves time for a late or repeated answer to appear before the list is compared.
        harness.RunFor(0.5f);
        const std::string r = std::to_string(c.result);
        // Both callers get the result of the shared ad, in the order they asked: "first 1",
        // "second 1" after a close, and 16 for each after a display failure.
        EXPECT_EQ(answers, (std::vector<std::string>{"first " + r, "second " + r}));
        EXPECT_FALSE(controller.inform->gobjCover->activeSelf());

        // The notice is free again: the next caller gets an ad of its own.
        answers.clear();
        ads.SetReady(AdKind::Interstitial, "inter", true);  // reloaded
        controller.ShowInterstitialWithScreenText(answer("third"), "end");
        harness.RunFor(1.1f);
        EXPECT_TRUE(ads.Called("Show interstitial inter end"));
        Hidden(AdKind::Interstitial, "inter");
        EXPECT_EQ(answers, std::vector<std::string>{"third 1"});

        engine::Destroy(controller.gameObject());
        engine::Destroy(controller.inform->gameObject());
        harness.Step();
    }
}

// An interstitial asked for while the notice is up for an app-open ad is never shown behind it:
// its caller hears so once the notice has closed, not the app-open ad's result.
TEST_F(AdsTest, AnInterstitialAskedForBehindTheAppOpenNoticeIsAnsweredNotShown) {
    // Both endings of the app-open ad run, because the waiting caller must get the same answer
    // whether that ad closed or failed.
    for (bool openAdFails : {false, true}) {
        SCOPED_TRACE(openAdFails ? "open ad failed" : "open ad closed");
        ApplovinMaxController::ResetForTests();
        ads.calls.clear();
        results.clear();
        auto& controller =
            MakeInitialisedAds([](ApplovinMaxController& m) { m.informTemplate = TestNotice; });
        controller.SetFocusAd(true);
        ads.SetReady(AdKind::Interstitial, "inter", true);
        ads.SetReady(AdKind::AppOpen, "open", true);
        // No full-screen ad has been shown yet, so there is no mark to clear and the first regain
        // of focus already opens the notice.
        controller.OnApplicationFocus(true);  // the notice opens for an app-open ad
        harness.RunFor(0.3f);
        controller.ShowInterstitialWithScreenText(Record(), "pause");
        harness.RunFor(1.1f);
        EXPECT_TRUE(ads.Called("Show appOpen open "));
        // The caller is still waiting at this point, although its own interstitial is ready and
        // another ad is on the screen.
        EXPECT_TRUE(results.empty());
        if (openAdFails)
            DisplayFailed(AdKind::AppOpen, "open");
        else
            Hidden(AdKind::AppOpen, "open");
        harness.RunFor(0.5f);
        EXPECT_FALSE(ads.Called("Show interstitial inter pause"));
        EXPECT_EQ(results, std::vector<int>{static_cast<int>(AdResult::AdNotAvailable)});
        EXPECT_FALSE(controller.inform->gobjCover->activeSelf());

        // The next interstitial is the caller's own and answers with its own result.
        results.clear();
        // The interstitial made ready earlier was never shown, so it is still available without
        // another SetReady.
        controller.ShowInterstitialWithScreenText(Record(), "end");
        harness.RunFor(1.1f);
        EXPECT_TRUE(ads.Called("Show interstitial inter end"));
        Hidden(AdKind::Interstitial, "inter");
        EXPECT_EQ(results, std::vector<int>{static_cast<int>(AdResult::Completed)});

        engine::Destroy(controller.gameObject());
        engine::Destroy(controller.inform->gameObject());
        harness.Step();
    }
}

TEST_F(AdsTest, FocusRegainAfterAFullScreenAdShowsNoOpenAd) {
    auto& controller = MakeInitialisedAds([](ApplovinMaxController& m) { m.informTemplate = TestNotice; });
    controller.SetFocusAd(true);
    ads.SetReady(AdKind::Interstitial, "inter", true);
    ads.SetReady(AdKind::AppOpen, "open", true);
    // Shown directly, without the notice, to leave the full-screen mark that the next regain of
    // focus has to use up.
    controller.ShowInterstitial(Record(), "");
    Hidden(AdKind::Interstitial, "inter");
    harness.engine().SetApplicationFocus(false);
    harness.engine().SetApplicationFocus(true);
    // Long enough for the one-second notice to open and an ad to follow, so finding no call means
    // a refusal and not a delay.
    harness.RunFor(1.2f);
    EXPECT_FALSE(ads.Called("Show appOpen open "));

    // The regain before this one cleared the mark, so this one leads to an app-open ad.
    harness.engine().SetApplicationFocus(true);
    harness.RunFor(1.2f);
    EXPECT_TRUE(ads.Called("Show appOpen open "));
    Hidden(AdKind::AppOpen, "open");
    EXPECT_FALSE(controller.inform->gobjCover->activeSelf());
}

TEST_F(AdsTest, RevenueIsReportedToAttributionAndAppAnalytics) {
    FirebaseAnalyticController::isReady = true;
    MakeInitialisedAds();
    // One paid event goes to two services. The format given here comes back as ad_type in the
    // attribution report and as ad_format in the app event.
    ads.Events(AdKind::Banner).revenuePaid.Invoke("banner", FakeAdMediation::Info("banner", "BANNER"));
    ASSERT_EQ(attribution.events.size(), 1u);
    EXPECT_EQ(attribution.events[0]["adPlatform"], "AppLovinMax");
    EXPECT_EQ(
        attribution.events[0]["parameters"].dump(),
        R"({"ad_unit_id":"banner","ad_type":"BANNER","ad_precision":"exact","ad_mediation_platform":"FakeNet","ad_placement_name":""})");
    ASSERT_EQ(app.events.size(), 1u);
    // The services use different names for the same facts: the platform is "AppLovinMax" in one
    // and "AppLovin" in the other, and the paying network is ad_mediation_platform or ad_source.
    EXPECT_EQ(
        app.events[0].dump(),
        R"({"event":"ad_impression","parameters":{"ad_platform":"AppLovin","ad_source":"FakeNet","ad_unit_name":"banner","ad_format":"BANNER","value":0.002,"currency":"USD"}})");
}
