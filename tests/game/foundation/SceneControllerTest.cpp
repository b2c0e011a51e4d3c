// The scene flow on a hand-driven clock: a small project context with the controller, its black
// image and a recording banner, and empty scenes that only answer to their names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/core/Injection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/IBannerAds.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/model/GameState.h"

namespace {

// Being both a Behaviour and an IBannerAds, it can sit on a scene object and still be bound as the
// interface. Calls are kept as words in the order they came, so one vector comparison checks
// order, count and absence of extra calls.
class RecordingBanner : public engine::Behaviour, public IBannerAds {
public:
    void EnableCoverBanner(bool enabled) override { calls.push_back(enabled ? "cover on" : "cover off"); }
    void ShowBanner() override { calls.push_back("show"); }
    void HideBanner() override { calls.push_back("hide"); }
    std::vector<std::string> calls;
};

// Binds components that already sit on the two objects. Both refs have to be set before
// InstallBindings runs, because that is where they are read.
class FlowInstaller : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override {
        container.BindComponentOn<SceneController>(flow.Get());
        container.BindComponentAs<IBannerAds, RecordingBanner>(banner.Get());
    }
    engine::Ref<engine::GameObject> flow;
    engine::Ref<engine::GameObject> banner;
};

// Both layout variants of each scene are registered, so whichever name the controller picks can
// really be loaded.
const char* const kScenes[] = {"Main",     "Main_Tablet",    "GamePlay", "GamePlay_Tablet",
                               "Tutorial", "Tutorial_Tablet"};

// Builds the whole flow for one test and cleans up the global state after it. The harness is the
// first member, so it exists before the constructor body uses the engine and is still alive while
// the destructor body runs.
struct Flow {
    engine::Harness h;
    SceneController* controller = nullptr;
    RecordingBanner* banner = nullptr;

    Flow(int width = 1080, int height = 1920) : h(width, height) {
        // GameState is static and outlives a test, so it is cleared before anything is built on
        // it.
        GameState::Reset();
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        for (const char* name : kScenes) h.engine().RegisterScene(name, [](engine::Scene&) {});
        h.engine().RegisterProjectContext([](engine::Scene&) {
            engine::GameObject& canvas = engine::CreateUIObject("FadeCanvas");
            canvas.AddComponent<engine::Canvas>();
            engine::GameObject& fadeGo = engine::CreateUIObject("Fade", &canvas.transform());
            engine::Image& fade = fadeGo.AddComponent<engine::Image>();
            // The image starts opaque black, which gives the controller something to fade out on
            // the first scene.
            fade.color = engine::Color(0.f, 0.f, 0.f, 1.f);
            engine::GameObject& flow = engine::GameObject::Create("SceneController");
            flow.AddComponent<SceneController>().imgFadeUI = &fade;
            engine::GameObject& banner = engine::GameObject::Create("Banner");
            banner.AddComponent<RecordingBanner>();
            FlowInstaller& installer = engine::GameObject::Create("Installer").AddComponent<FlowInstaller>();
            // The refs are filled in only after AddComponent has returned, so the bindings have to
            // be installed later than that, once this builder is done.
            installer.flow = &flow;
            installer.banner = &banner;
        });
        h.LoadScene(GameState::isPhoneLayout ? "Main" : "Main_Tablet");
        // Both lookups come after the load, when the project context has been built. The tests
        // keep using these raw pointers across scene changes, so the two objects must outlive the
        // scene that was loaded first.
        controller = engine::FindObjectOfType<SceneController>();
        banner = engine::FindObjectOfType<RecordingBanner>();
    }
    ~Flow() {
        // The time scale is global. A test that pauses the game leaves it at 0, and without this
        // the next test would start with scaled time standing still.
        engine::Time::SetTimeScale(1.f);
        GameState::Reset();
    }

    engine::Image& Fade() const { return *controller->imgFadeUI; }
    bool FadeShown() const { return controller->imgFadeUI->gameObject().activeSelf(); }
    std::string Active() const { return engine::SceneManager::GetActiveSceneName(); }
    // Runs until the active scene is `name`; false when it is not there within the bound.
    bool RunUntilScene(const std::string& name) {
        return h.RunUntil([&] { return Active() == name; }, 3.f);
    }
};

// One step after the load the black image is still up; once the opening fade has run it is both
// transparent and inactive. Before any change has been made, the previous scene reads as Main too,
// so callers get a real scene name instead of an unset one.
TEST(SceneController, OpensOutOfBlackAndBothScenesAreMain) {
    Flow f;
    ASSERT_NE(f.controller, nullptr);
    f.h.Step();
    EXPECT_TRUE(f.FadeShown());
    EXPECT_EQ(f.controller->CurrentScene(), SceneName::Main);
    EXPECT_EQ(f.controller->PreviousScene(), SceneName::Main);
    f.h.RunFor(1.1f);
    EXPECT_FALSE(f.FadeShown());
    EXPECT_FLOAT_EQ(f.Fade().color.a, 0.f);
}

TEST(SceneController, CallbackAtFullBlackThenLoadAfterARealTimePauseEvenWhenPaused) {
    Flow f;
    // Runs past the opening fade, so that the image seen later belongs to the scene change and not
    // to the start.
    f.h.RunFor(1.1f);
    // With a scale of 0 scaled time does not advance, so the change gets through only if its fades
    // and its pause run on unscaled time. The times below are taken from the unscaled clock for
    // the same reason.
    engine::Time::SetTimeScale(0.f);  // a paused game still leaves

    // The value -1 means the callback has not run yet; the wait below ends as soon as a time of 0
    // or more has been written.
    float callbackAt = -1.f, alphaAtCallback = -1.f;
    std::string sceneAtCallback;
    f.controller->ChangeScene(SceneName::GamePlay, [&] {
        callbackAt = engine::Time::unscaledTime();
        alphaAtCallback = f.Fade().color.a;
        sceneAtCallback = f.Active();
    });
    EXPECT_TRUE(f.FadeShown());
    ASSERT_TRUE(f.h.RunUntil([&] { return callbackAt >= 0.f; }, 2.f));
    // The three values captured inside the callback pin its place in the order: after the fade to
    // full black, before the load, and with the banner not yet touched.
    EXPECT_FLOAT_EQ(alphaAtCallback, 1.f);
    EXPECT_EQ(sceneAtCallback, "Main");
    EXPECT_TRUE(f.banner->calls.empty());

    ASSERT_TRUE(f.RunUntilScene("GamePlay"));
    const float pause = engine::Time::unscaledTime() - callbackAt;
    // The lower bound gives way by a millisecond for float rounding. The upper bound allows three
    // frames, since the clock moves in whole frames and the wait can notice the new scene only on
    // a frame.
    EXPECT_GE(pause, SceneController::kBlackPauseSeconds - 1e-3f);
    EXPECT_LE(pause, SceneController::kBlackPauseSeconds + 3 * engine::Harness::kFrame);
    EXPECT_EQ(f.banner->calls, (std::vector<std::string>{"cover on", "show"}));

    // Once loaded, the black screen fades out and goes away.
    EXPECT_TRUE(f.FadeShown());
    f.h.RunFor(SceneController::kFadeSeconds + 0.1f);
    EXPECT_FALSE(f.FadeShown());
    EXPECT_FLOAT_EQ(f.Fade().color.a, 0.f);
}

TEST(SceneController, BackToMainHidesTheBannerAndRemembersThePreviousScene) {
    Flow f;
    f.h.RunFor(1.1f);
    f.controller->ChangeScene(SceneName::GamePlay);
    ASSERT_TRUE(f.RunUntilScene("GamePlay"));
    f.h.RunFor(0.6f);
    // Drops the calls made on the way into GamePlay, so the comparison below sees just those of
    // the return to Main.
    f.banner->calls.clear();

    // An empty callback is passed on purpose: the change has to go through when there is nothing
    // to call.
    f.controller->ChangeScene(SceneName::Main, {});
    ASSERT_TRUE(f.RunUntilScene("Main"));
    EXPECT_EQ(f.banner->calls, (std::vector<std::string>{"cover off", "hide"}));
    EXPECT_EQ(f.controller->CurrentScene(), SceneName::Main);
    EXPECT_EQ(f.controller->PreviousScene(), SceneName::GamePlay);
}

TEST(SceneController, TheTutorialShowsTheBannerToo) {
    Flow f;
    f.h.RunFor(1.1f);
    f.controller->ChangeScene(SceneName::Tutorial);
    ASSERT_TRUE(f.RunUntilScene("Tutorial"));
    EXPECT_EQ(f.banner->calls, (std::vector<std::string>{"cover on", "show"}));
}

TEST(SceneController, WithTheAdsBoughtAwayTheGameScreensShowNoBannerOrItsStrip) {
    for (SceneName scene : {SceneName::GamePlay, SceneName::Tutorial}) {
        // Each pass gets a fresh flow, so the recorded calls start empty and the change starts
        // from Main again.
        Flow f;
        // This must come after the flow is built, because its constructor resets GameState and
        // would clear the flag.
        GameState::isNoAdsOwned = true;
        f.h.RunFor(1.1f);
        f.controller->ChangeScene(scene);
        ASSERT_TRUE(f.RunUntilScene(SceneNameText(scene)));
        EXPECT_EQ(f.banner->calls, (std::vector<std::string>{"cover off", "hide"}));
    }
}

TEST(SceneController, ASecondChangeWhileOneRunsIsIgnoredWithALogLine) {
    Flow f;
    f.h.RunFor(1.1f);
    engine::LogCapture log;
    int firstCallback = 0, secondCallback = 0;
    f.controller->ChangeScene(SceneName::GamePlay, [&] { ++firstCallback; });
    // Only 0.2 seconds in, the first change is still under way when the second one is asked for.
    f.h.RunFor(0.2f);
    f.controller->ChangeScene(SceneName::Tutorial, [&] { ++secondCallback; });
    EXPECT_TRUE(log.Contains("the change to Tutorial is ignored"));
    ASSERT_TRUE(f.RunUntilScene("GamePlay"));
    // The extra second would bring out a change that had been queued instead of dropped. The
    // counts show that a dropped change loses its callback as well: 1 for the first, 0 for the
    // second.
    f.h.RunFor(1.f);
    EXPECT_EQ(f.Active(), "GamePlay");
    EXPECT_EQ(firstCallback, 1);
    EXPECT_EQ(secondCallback, 0);
    EXPECT_EQ(f.controller->CurrentScene(), SceneName::GamePlay);
    EXPECT_EQ(f.controller->PreviousScene(), SceneName::Main);

    // Once the load is asked for, the next change is taken again.
    f.controller->ChangeScene(SceneName::Main);
    EXPECT_TRUE(f.RunUntilScene("Main"));
}

// One screen size, whether it counts as a phone, and the scene name that a change to GamePlay must
// then load.
struct RatioCase {
    int width, height;
    bool phone;
    const char* gamePlay;
};

class SceneRatio : public ::testing::TestWithParam<RatioCase> {};

TEST_P(SceneRatio, PicksThePhoneOrTabletVariant) {
    const RatioCase c = GetParam();
    EXPECT_EQ(IsPhoneRatio(c.width, c.height), c.phone);
    Flow f(c.width, c.height);
    EXPECT_EQ(GameState::isPhoneLayout, c.phone);
    f.h.RunFor(1.1f);
    f.controller->ChangeScene(SceneName::GamePlay);
    EXPECT_TRUE(f.RunUntilScene(c.gamePlay));
}

// The first two cases close in on the limit: 620 / 1000 = 0.62 is still a phone, while 1000 / 1600
// = 0.625 is already a tablet. The other two lie well to either side, at 0.5625 and 0.75.
INSTANTIATE_TEST_SUITE_P(Screens, SceneRatio,
                         ::testing::Values(RatioCase{1000, 1600, false, "GamePlay_Tablet"},  // exactly 0.625
                                           RatioCase{620, 1000, true, "GamePlay"},           // 0.62
                                           RatioCase{1080, 1920, true, "GamePlay"},
                                           RatioCase{1536, 2048, false, "GamePlay_Tablet"}));

TEST(SceneNames, VariantNames) {
    EXPECT_EQ(SceneVariantName(SceneName::Main, true), "Main");
    EXPECT_EQ(SceneVariantName(SceneName::GamePlay, false), "GamePlay_Tablet");
    EXPECT_EQ(SceneVariantName(SceneName::Tutorial, false), "Tutorial_Tablet");
    // A height of 0 gives no usable ratio, and the answer must be "not a phone".
    EXPECT_FALSE(IsPhoneRatio(100, 0));
}

}  // namespace
