// The loading scene as the game opens it: the update check's branches through
// a scripted store, the loading label's dots, the no-internet panel over the
// home scene, and how both look.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/services/OpenAds.h"
#include "game/ui/NetworkCheckerHub.h"
#include "platform/AppQuit.h"
#include "platform/DeviceServices.h"
#include "platform/fakes/FakeDeviceServices.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/SceneScreenshot.h"
#include "tests/scenes/TutorialsSeen.h"

namespace {

using platform::AppUpdateInfo;
using platform::UpdateAvailability;

// Holds one run of the game on a test clock, with fakes standing in for the store and the network.
// Members are destroyed in reverse order, so `device`, which was given pointers to `store` and
// `reach`, goes before them; keep it declared after both. A test opens a scene, moves the clock
// through `h`, scripts the fakes and reads back `Active()` and `quits`.
struct GameRun {
    engine::Harness h;
    engine::EventSystem& es = engine::EventSystem::current();
    platform::FakeAppUpdateService store;
    platform::FakeReachability reach;
    std::unique_ptr<platform::ScopedDeviceServices> device;
    int quits = 0;

    explicit GameRun(int width = 1080, int height = 1920) : h(width, height) {
        GameConst::Reset();
        GameState::Reset();
        // The phone layout is chosen when width/height is below 0.625, in integers to avoid
        // rounding. 1080x1920 gives 1080000 < 1200000, a phone; 1536x2048 gives 1536000 against
        // 1280000, a tablet. It is set after the reset, which could otherwise overwrite it.
        GameState::isPhoneLayout = width * 1000 < height * 625;
        EventHub::Clear();
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        es.Reset();
        platform::DeviceServices d;
        d.appUpdate = &store;
        d.reachability = &reach;
        device = std::make_unique<platform::ScopedDeviceServices>(d);
        // The handler counts quits instead of ending the test process. It captures `this`, so it
        // must not outlive the object; the destructor replaces it with an empty one.
        platform::SetAppQuitHandler([this] { ++quits; });
        scenes::RegisterAllScenes(h.engine());
    }
    ~GameRun() {
        platform::SetAppQuitHandler({});
        // The time scale is global and the network panel test leaves it at 0.25, which would slow
        // the tests that run afterwards.
        engine::Time::SetTimeScale(1.f);
        GameConst::Reset();
        GameState::Reset();
    }
    std::string Active() const { return engine::SceneManager::GetActiveSceneName(); }
    // Opens the loading scene; its component starts in the next frame.
    OpenAds& OpenLoading(bool android, const std::string& name = "Loading") {
        EXPECT_TRUE(h.LoadScene(name));
        OpenAds* openAds = engine::FindObjectOfType<OpenAds>();
        // These checks are EXPECT and not ASSERT because a fatal assertion returns without a
        // value, which does not compile in a function that returns a reference.
        EXPECT_NE(openAds, nullptr);
        // The platform is chosen between the load and the first frame, because the component reads
        // it once it starts. A caller must step the harness before looking for a store request.
        openAds->isAndroid = android;
        return *openAds;
    }
    // Presses and releases at the target's position on screen, with a frame after each half so the
    // interface sees them as separate events. The point is taken once, so a target that moves in
    // between is released where it was pressed.
    void Tap(const engine::Component& target) {
        const engine::Vector2 at =
            engine::Camera::main().WorldToScreenPoint(target.transform().position()).xy();
        es.PointerDown(at);
        h.Step();
        es.PointerUp(at);
        h.Step();
    }
};

TEST(LoadingScene, TheUpdateCheckEitherOpensTheHomeSceneOrRunsTheUpdateAndQuits) {
    // One answer from the store and its outcome. The two optionals select the steps of the loop:
    // `info` decides whether the request succeeds, and `flowCompleted` whether an update flow is
    // expected at all.
    struct Case {
        const char* name;
        bool android;
        std::optional<AppUpdateInfo> info;  // none: the request fails
        std::optional<bool> flowCompleted;  // set: the immediate flow runs and ends so
        bool reachesMain;
    };
    // The first four cases end in the home scene, since no immediate update can run. The last
    // three start the flow and quit, whether it completes or is cancelled; an update already in
    // progress is taken up again in the same way.
    const Case cases[] = {
        {"not Android", false, AppUpdateInfo{UpdateAvailability::Available, true}, std::nullopt, true},
        {"request failed", true, std::nullopt, std::nullopt, true},
        {"no update", true, AppUpdateInfo{UpdateAvailability::NotAvailable, true}, std::nullopt, true},
        {"immediate refused", true, AppUpdateInfo{UpdateAvailability::Available, false}, std::nullopt, true},
        {"update completed", true, AppUpdateInfo{UpdateAvailability::Available, true}, true, false},
        {"update cancelled", true, AppUpdateInfo{UpdateAvailability::Available, true}, false, false},
        {"developer update in progress", true,
         AppUpdateInfo{UpdateAvailability::DeveloperTriggeredInProgress, true}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run for each case gives it an empty call list and a quit count of zero, so the
        // exact comparisons below hold.
        GameRun run;
        run.OpenLoading(c.android);
        run.h.Step();
        if (!c.android) {
            EXPECT_TRUE(run.store.calls.empty()) << "off Android the store is not asked";
        } else {
            ASSERT_EQ(run.store.calls, (std::vector<std::string>{"RequestUpdateInfo"}));
            run.h.RunFor(0.5f);
            EXPECT_EQ(run.Active(), "Loading") << "the home scene waits for the store's answer";
            if (c.info)
                run.store.AnswerInfo(*c.info);
            else
                run.store.AnswerInfo({}, "store unavailable");
            // The frames let the component act on the answer before the list of calls is inspected
            // for the flow.
            run.h.Step();
            run.h.Step();
        }
        if (c.flowCompleted) {
            // Fatal on a mismatch, because ending a flow that was not started would make the later
            // checks meaningless.
            ASSERT_EQ(run.store.calls.back(), "StartImmediateUpdate");
            run.h.RunFor(0.5f);
            EXPECT_EQ(run.quits, 0) << "the game waits for the flow";
            run.store.EndFlow(*c.flowCompleted);
        }
        // The result is ignored on purpose: in the quitting cases the home scene does not come and
        // the full two seconds pass. For "update cancelled" the scene is then still the loading
        // one and `quits` is 1.
        run.h.RunUntil([&] { return run.Active() == "Main"; }, 2.f);
        EXPECT_EQ(run.Active() == "Main", c.reachesMain);
        EXPECT_EQ(run.quits, c.reachesMain ? 0 : 1);
    }
}

// With nothing to wait for (no store to ask), the loading screen still opens out of black and is
// seen, title, blocks and label, before the home scene's fade starts.
TEST(LoadingScene, IsSeenBeforeTheHomeSceneFadesIn) {
    GameRun run;
    run.OpenLoading(false);
    SceneController* flow = engine::FindObjectOfType<SceneController>();
    ASSERT_NE(flow, nullptr);
    // Stops a tenth of a second after the opening fade should have ended: late enough for the
    // black image to be switched off, early enough that the change to the home scene has not
    // begun.
    run.h.RunFor(SceneController::kFadeSeconds + 0.1f);
    EXPECT_EQ(run.Active(), "Loading");
    EXPECT_FALSE(flow->IsChanging()) << "the home scene waits";
    EXPECT_FALSE(flow->imgFadeUI->gameObject().activeSelf()) << "the black screen has lifted";
    for (const char* name : {"Title", "Block1", "LoadingLabel"}) {
        engine::GameObject* go = engine::GameObject::FindWithName(name);
        ASSERT_NE(go, nullptr) << name;
        EXPECT_TRUE(go->activeInHierarchy()) << name;
    }
    EXPECT_FALSE(engine::FindObjectOfType<OpenAds>()->txtLoading->text.empty());
    testutil::SaveShot("loading_seen");
    // The wait has to end by itself, so a minimum display time that blocked the home scene for
    // good would fail here.
    ASSERT_TRUE(run.h.RunUntil([&] { return run.Active() == "Main"; }, 2.f));
}

TEST(LoadingScene, TheLabelCyclesItsDotsEveryThreeTenthsOfASecond) {
    GameRun run;
    // Opened as Android with the store left unanswered, which keeps the loading scene up while the
    // label is sampled.
    OpenAds& openAds = run.OpenLoading(true);
    run.h.Step();
    ASSERT_TRUE(openAds.txtLoading);
    std::vector<std::string> seen;
    // Each sample is taken before the clock moves, so the first is the label without dots. The
    // counts are 0, 1, 2, 3, 1, 2: after three dots the cycle returns to one, not to none.
    for (int i = 0; i < 6; ++i) {
        seen.push_back(openAds.txtLoading->text);
        run.h.RunFor(OpenAds::kDotSeconds, 0.05f);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading.",
                                              "Loading.."}));

    struct Case {
        const char* loading;
        int dots;
        const char* shown;
    };
    // The dots a translation brings along are dropped before the wanted number is added, so "Wird
    // geladen..." with 2 gives two dots, not five. An ending written as a single multi-byte
    // character is dropped too, and a text without dots simply gains them.
    for (const Case& c : {Case{"Loading...", 0, "Loading"}, Case{"Wird geladen...", 2, "Wird geladen.."},
                          Case{"載入中...", 3, "載入中..."}, Case{"Loading\xE2\x80\xA6", 1, "Loading."},
                          Case{"Loading", 3, "Loading..."}})
        EXPECT_EQ(OpenAds::LabelText(c.loading, c.dots), c.shown) << c.loading;
}

TEST(LoadingScene, PhoneAndTabletLayouts) {
    struct Case {
        const char* scene;
        int width, height;
        const char* reference;
    };
    for (const Case& c : {Case{"Loading", 1080, 1920, "loading_phone"},
                          Case{"Loading_Tablet", 1536, 2048, "loading_tablet"}}) {
        SCOPED_TRACE(c.scene);
        GameRun run(c.width, c.height);
        // Running as Android with no answer holds the scene still, so the picture is not taken
        // during a change to the home scene.
        run.OpenLoading(true, c.scene);
        run.h.RunFor(1.0f);  // the black screen has faded out; the store has not answered
        EXPECT_EQ(run.Active(), c.scene);
        EXPECT_EQ(testutil::CompareWithReference(c.reference, c.width, c.height), "");
    }
}

TEST(NetworkPanel, OfflineItPausesTheGameAndOnlyCloseWithTheConnectionBackResumesIt) {
    GameRun run;
    testsupport::MarkDailyRewardOffered(run.h.store());
    ASSERT_TRUE(run.h.LoadScene("Main"));
    run.h.RunFor(1.0f);
    // The argument includes inactive objects; the panel starts switched off and would not be found
    // without it.
    auto* hub = engine::FindObjectOfType<NetworkCheckerHub>(true);
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(hub->gameObject().activeSelf());

    // A scale other than the usual 1 lets the test tell restoring the old value from resetting to
    // the default.
    engine::Time::SetTimeScale(0.5f);
    run.reach.reachable = false;
    run.h.RunFor(1.05f, 0.05f);
    ASSERT_TRUE(hub->isShowing) << "the next check opens the panel";
    EXPECT_TRUE(hub->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_EQ(hub->savedTimeScale, 0.5f);
    // The time scale is 0 here, so an animation on scaled time would stay at its starting size.
    run.h.RunFor(0.6f, 0.05f);
    EXPECT_NEAR(hub->main->localScale().x, 1.f, 1e-4) << "the scale-in runs on real time";
    EXPECT_EQ(testutil::CompareWithReference("network_panel", 1080, 1920), "");

    // More checks while offline, or a repeated event, change nothing.
    EventHub::PushEvent(EventId::ShowNetworkError);
    run.h.RunFor(1.5f, 0.05f);
    // Saving the scale again on a repeated event would store the paused 0 over 0.5, and closing
    // would then leave the game frozen.
    EXPECT_EQ(hub->savedTimeScale, 0.5f);

    auto* close = engine::FindObjectOfType<engine::Button>();
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject().name() == "Close") close = b;
    ASSERT_NE(close, nullptr);
    run.Tap(*close);
    run.h.RunFor(0.7f, 0.05f);
    EXPECT_TRUE(hub->isShowing) << "Close does nothing while offline";
    EXPECT_EQ(engine::Time::timeScale(), 0.f);

    run.reach.reachable = true;
    run.Tap(*close);
    run.h.RunFor(0.7f, 0.05f);
    EXPECT_FALSE(hub->isShowing);
    EXPECT_FALSE(hub->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "the scale from before, not always 1";

    // A time scale somebody else set while the panel was up is theirs to keep.
    run.reach.reachable = false;
    run.h.RunFor(1.05f, 0.05f);
    ASSERT_TRUE(hub->isShowing);
    // The saved scale is 0.5 again at this point, so finding 0.25 after the close shows that the
    // panel did not write its saved value over a newer one.
    engine::Time::SetTimeScale(0.25f);
    run.reach.reachable = true;
    hub->Close();
    run.h.RunFor(0.7f, 0.05f);
    EXPECT_FALSE(hub->isShowing);
    EXPECT_EQ(engine::Time::timeScale(), 0.25f);
}

}  // namespace
