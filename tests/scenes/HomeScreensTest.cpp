// The home scene's screens through the real scene: the screen it opens on, the bottom menu to
// every screen, the locks, the classic screen's figures, the bounce, and the listeners a screen
// leaves behind when the scene goes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/ui/ClassicScreen.h"
#include "game/ui/LevelMapScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/PopUpController.h"
#include "game/ui/PopUpGemCollection.h"
#include "game/ui/PopUpSetting.h"
#include "game/ui/PopupNoads.h"
#include "game/ui/ScreenController.h"
#include "game/ui/ShopController.h"
#include "game/ui/ShopScreen.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/SceneScreenshot.h"
#include "tests/scenes/TutorialsSeen.h"

namespace {

// Runs the real home scene under a test harness and drives it the way a player would, by screen
// points sent through the event system. A test first makes a Home, which clears the global state
// and the save-related tutorials, then sets any GameState the opening depends on, and only then
// calls Open. After that it taps, lets time run with Settled or RunFor, and reads the result from
// the ScreenController, the open panels and GameState. Time only moves when a helper steps the
// harness, so a check made right after a call sees the state before the next frame.
struct Home {
    engine::Harness h;
    engine::EventSystem& es = engine::EventSystem::current();

    // GameConst, GameState and EventHub are global and outlive a single test, so they are cleared
    // before any scene loads; otherwise the last test's mode or listeners would decide what this
    // one sees. The tutorials and the daily reward are marked as seen in the store beforehand, so
    // that neither comes up over the screens being tapped.
    explicit Home(int width = 1080, int height = 1920) : h(width, height) {
        GameConst::Reset();
        GameState::Reset();
        EventHub::Clear();
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        es.Reset();
        scenes::RegisterAllScenes(h.engine());
        testsupport::MarkGoalTutorialsSeen(h.store());
        testsupport::MarkDailyRewardOffered(h.store());
    }
    ~Home() {
        // The time scale is global too. Tests that pause the clock may end without restoring it,
        // as the paused opening test does, so the fixture puts it back to 1 here.
        engine::Time::SetTimeScale(1.f);
        GameConst::Reset();
        GameState::Reset();
    }
    // Loads the scene and waits for its opening screen to finish showing.
    void Open(const std::string& scene = "Main") {
        // An ASSERT in a helper leaves only the helper, not the test that called it. A test that
        // needs the scene to be open still has to check for itself, or it runs on with whatever
        // was loaded.
        ASSERT_TRUE(h.LoadScene(scene));
        h.RunFor(0.1f);
        ASSERT_NE(Screens(), nullptr);
        // The panel is tested before Settled because Settled itself runs 1.3 s of time. While the
        // panel is still closed the condition fails cheaply; once it is open, the rest of the show
        // runs out before Open returns.
        ASSERT_TRUE(h.RunUntil(
            [&] {
                return Screens()->ScreenFor(Screens()->CurScreen())->GobjPanel()->activeSelf() && Settled();
            },
            3.f));
    }
    // Lets a hide and the show after it run out (0.6 s each, real time).
    bool Settled() {
        // Not a plain query: each call moves time on by 1.3 s. A hide and a show take 0.6 + 0.6 =
        // 1.2 s, which leaves 0.1 s to spare. If the change times grow, this wait must grow with
        // them.
        h.RunFor(1.3f);
        return !Screens()->IsChanging();
    }
    ScreenController* Screens() const { return engine::FindObjectOfType<ScreenController>(); }
    DBController& Db() const { return *DBController::Instance().Get(); }
    std::string Active() const { return engine::SceneManager::GetActiveSceneName(); }
    // The screens whose panels are open.
    std::string OpenPanels() const {
        // Joins the names in the fixed order of this list, so comparing the result with one name
        // also proves that the other listed panels are closed. Two open panels give a string such
        // as "HomeScreen,ModeScreen", none gives an empty one, and a screen the controller does
        // not hold is skipped. ShopScreen is not in the list.
        std::string out;
        for (ScreenId id : {ScreenId::HomeScreen, ScreenId::ModeScreen, ScreenId::LevelMapScreen,
                            ScreenId::ClassicScreen, ScreenId::DailyScreen})
            if (ScreenBase* s = Screens()->ScreenFor(id); s && s->GobjPanel()->activeSelf())
                out += (out.empty() ? "" : ",") + ScreenIdName(id);
        return out;
    }
    // Only the target's position is used: the tap goes to that screen point, not to the component
    // itself. Press and release get a frame each, so the scene can react to the press before the
    // finger lifts.
    void Tap(const engine::Component& target) {
        const engine::Vector2 at =
            engine::Camera::main().WorldToScreenPoint(target.transform().position()).xy();
        es.PointerDown(at);
        h.Step();
        es.PointerUp(at);
        h.Step();
    }
    // Taps a button of the current screen's panel by its object's name.
    void TapOnScreen(const std::string& name) {
        // The name may also be a path below the panel, such as
        // "Pages/PageMode/Scroll/Content/Mode_0/Select". The object found must carry a Button, and
        // the lookup depends on CurScreen, so a change still under way should be settled first.
        ScreenBase* s = Screens()->ScreenFor(Screens()->CurScreen());
        ASSERT_NE(s, nullptr);
        engine::Transform* t = s->GobjPanel()->transform().Find(name);
        ASSERT_NE(t, nullptr) << name;
        Tap(*t->gameObject().GetComponent<engine::Button>());
    }
    void TapMenu(int index) { Tap(*Screens()->lstButtonMenu[static_cast<size_t>(index)]); }
    // Gives an empty string when the panel has no child named Title, so a missing title fails the
    // comparison instead of stopping the run.
    std::string TitleOf(ScreenId id) const {
        engine::Transform* t = Screens()->ScreenFor(id)->GobjPanel()->transform().Find("Title");
        return t ? t->gameObject().GetComponent<engine::Text>()->text : "";
    }
};

struct OpeningCase {
    const char* label;
    PlayMode mode;
    bool backToHome;
    ScreenId expected;
};

class OpeningAfterAGame : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(OpeningAfterAGame, TheSceneOpensOnTheScreenOfTheLastGame) {
    const OpeningCase c = GetParam();
    Home home;
    // These must be set after Home is made, since its constructor resets GameState, and before
    // Open, since the scene picks its first screen while loading.
    GameState::playMode = c.mode;
    GameState::isBackToHome = c.backToHome;
    home.Open();
    EXPECT_EQ(home.Screens()->CurScreen(), c.expected);
    EXPECT_EQ(home.OpenPanels(), ScreenIdName(c.expected));
    EXPECT_EQ(GameState::playMode, c.mode) << "the opening screen keeps the mode";
    // The button of the open screen is the one that cannot be pressed; the loop checks that it
    // alone is off and the others still take taps.
    const int button = MenuButtonForScreen(c.expected);
    for (int b = 0; b < kMenuButtonCount; ++b)
        EXPECT_EQ(home.Screens()->lstButtonMenu[static_cast<size_t>(b)]->interactable(), b != button) << b;
}

TEST(HomeOpening, APausedGameClockDoesNotHoldTheHomeScreensBack) {
    Home home;
    // Open still has to finish with the scale at 0, which it can only do if the opening show runs
    // on unscaled time.
    engine::Time::SetTimeScale(0.f);
    home.Open();
    EXPECT_EQ(home.OpenPanels(), "HomeScreen");
}

// For LevelMode the flag decides: true opens the home screen, false the level map. The other modes
// are each tried with one value of the flag, so these rows do not show whether it matters there.
INSTANTIATE_TEST_SUITE_P(
    Modes, OpeningAfterAGame,
    ::testing::Values(OpeningCase{"FreshStart", PlayMode::LevelMode, true, ScreenId::HomeScreen},
                      OpeningCase{"LeftALevel", PlayMode::LevelMode, false, ScreenId::LevelMapScreen},
                      OpeningCase{"Daily", PlayMode::DailyMode, true, ScreenId::DailyScreen},
                      OpeningCase{"Classic", PlayMode::ClassicNew, false, ScreenId::ClassicScreen},
                      OpeningCase{"Journey", PlayMode::Journey, true, ScreenId::ModeScreen}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HomeScreens, TheBottomMenuAndTheButtonsReachEveryScreenWithItsTitle) {
    Home home;
    home.Open();
    home.Db().UNLOCK_CLASSIC = true;
    home.Db().UNLOCK_DAILY = true;
    home.Open();  // the locks are read as the scene opens
    ScreenController& sc = *home.Screens();
    EXPECT_EQ(home.TitleOf(ScreenId::HomeScreen), "Tessera");

    struct Step {
        const char* what;
        int menu;  // a bottom menu button, or -1 for `button` of the current screen
        const char* button;
        ScreenId shown;
        ScreenId previous;
        const char* title;
        PlayMode mode;
    };
    // The rows form one walk, not separate cases: each row's previous screen is the one shown by
    // the row before, starting from HomeScreen. Adding or moving a row means adjusting the
    // previous screen of the row after it.
    const Step steps[] = {
        {"home play", -1, "Play", ScreenId::ModeScreen, ScreenId::HomeScreen, "MODE", PlayMode::LevelMode},
        {"mode play", -1, "Pages/PageMode/Scroll/Content/Mode_0/Select", ScreenId::LevelMapScreen, ScreenId::ModeScreen, "Level 1",
         PlayMode::LevelMode},
        {"map back", -1, "Back", ScreenId::ModeScreen, ScreenId::LevelMapScreen, "MODE", PlayMode::LevelMode},
        {"mode back", -1, "Back", ScreenId::HomeScreen, ScreenId::ModeScreen, "Tessera", PlayMode::LevelMode},
        {"classic tab", kMenuClassic, "", ScreenId::ClassicScreen, ScreenId::HomeScreen, "CLASSIC",
         PlayMode::ClassicContinue},
        {"daily tab", kMenuDaily, "", ScreenId::DailyScreen, ScreenId::ClassicScreen, "DAILY CHALLENGE",
         PlayMode::DailyMode},
        {"journey tab", kMenuJourney, "", ScreenId::HomeScreen, ScreenId::DailyScreen, "Tessera",
         PlayMode::LevelMode},
    };
    for (const Step& s : steps) {
        if (s.menu >= 0) {
            home.TapMenu(s.menu);
        } else {
            home.TapOnScreen(s.button);
        }
        // The tap only starts the change. Without this wait the checks would meet a half-hidden
        // screen, and the next tap could be ignored as a second change.
        ASSERT_TRUE(home.Settled()) << s.what;
        EXPECT_EQ(sc.CurScreen(), s.shown) << s.what;
        EXPECT_EQ(sc.PreScreen(), s.previous) << s.what;
        EXPECT_EQ(home.OpenPanels(), ScreenIdName(s.shown)) << s.what;
        EXPECT_EQ(home.TitleOf(s.shown), s.title) << s.what;
        EXPECT_EQ(GameState::playMode, s.mode) << s.what;
        // The mode screen and the level map are not tabs of their own, yet they pass through the
        // same mapping. Both sprite lists are indexed by button, so each button is compared with
        // its own entry in the list for its state.
        const int highlighted = MenuButtonForScreen(s.shown);
        for (int b = 0; b < kMenuButtonCount; ++b) {
            const auto* image = dynamic_cast<const engine::Image*>(
                sc.lstButtonMenu[static_cast<size_t>(b)]->targetGraphic.Get());
            ASSERT_NE(image, nullptr);
            const auto& names = b == highlighted ? sc.lstSprBtnHighLight : sc.lstSprBtnHighNormal;
            ASSERT_NE(image->sprite(), nullptr);
            EXPECT_EQ(image->sprite()->name, names[static_cast<size_t>(b)]) << s.what << " button " << b;
        }
    }
}

TEST(HomeScreens, LockedModesShowTheirLevelAndIgnoreTaps) {
    Home home;
    home.Open();
    ScreenController& sc = *home.Screens();
    EXPECT_TRUE(sc.gobjLockClassic->activeSelf());
    EXPECT_TRUE(sc.gobjLockDaily->activeSelf());
    EXPECT_EQ(sc.txtLevelUnLockClassic->text, "Level 10");
    EXPECT_EQ(sc.txtLevelUnLockDaily->text, "Level 5");
    for (int menu : {kMenuClassic, kMenuDaily}) {
        home.TapMenu(menu);
        // Longer than a full change of 1.2 s, so a tap that wrongly got through would have shown
        // its screen by now.
        home.h.RunFor(1.5f);
        EXPECT_EQ(sc.CurScreen(), ScreenId::HomeScreen) << menu;
        EXPECT_EQ(home.OpenPanels(), "HomeScreen") << menu;
        EXPECT_EQ(GameState::playMode, PlayMode::LevelMode) << menu;
    }
}

TEST(HomeScreens, ReachingTheUnlockLevelUnlocksOnOpeningAndStaysUnlocked) {
    Home home;
    home.Open();
    // Marks entries 0 to 10 of the first mode as unlocked, which makes LEVEL read 11. That is past
    // both unlock levels, 5 for daily and 10 for classic, but the locks only follow when the scene
    // is opened again below.
    home.Db().GAME_DATA.Modify([](DATA& data) {
        for (int i = 0; i < 11; ++i)
            data.lstGameModeDatas[0].lstLevelInfos[static_cast<size_t>(i)].tickBox = kTickUnlocked;
    });
    ASSERT_EQ(home.Db().LEVEL.Get(), 11);
    home.Open();
    EXPECT_TRUE(home.Db().UNLOCK_DAILY.Get());
    EXPECT_TRUE(home.Db().UNLOCK_CLASSIC.Get());
    EXPECT_FALSE(home.Screens()->gobjLockClassic->activeSelf());
    home.TapMenu(kMenuClassic);
    ASSERT_TRUE(home.Settled());
    EXPECT_EQ(home.Screens()->CurScreen(), ScreenId::ClassicScreen);
}

TEST(HomeScreens, TheClassicScreenShowsTheSavedFigures) {
    struct Case {
        int score, best, level, exp;
        bool continueShown;
        const char* scoreText;
        const char* bestText;
        float fill;
    };
    // The bar is experience over what the level needs. The expected values fit a need of 100 at
    // level 0, so 50 fills 0.5, and 172.8 at level 3, which is 100 x 1.2 x 1.2 x 1.2, so 86 fills
    // about 0.498. The Continue button is hidden with a saved score of 0 and shown with 1,234.
    const Case cases[] = {{0, 0, 0, 50, false, "0", "0", 0.5f},
                          {1234, 98765, 3, 86, true, "1,234", "98,765", 86.f / 172.8f}};
    for (const Case& c : cases) {
        Home home;
        GameState::playMode = PlayMode::ClassicContinue;
        home.Open();
        home.Db().BEST_SCORE = c.best;
        home.Db().CUR_SCORE_CLASSIC = c.score;
        home.Db().LEVEL_CLASSIC = c.level;
        home.Db().EXP_CURRENT_CLASSIC = c.exp;
        home.Db().COIN = 12345;
        auto* classic = engine::FindObjectOfType<ClassicScreen>();
        // The screen was already open when the figures above were written, so it is told to read
        // them again before its texts are checked.
        classic->LoadUI();
        EXPECT_EQ(classic->gobjBtnContinue->activeSelf(), c.continueShown) << c.score;
        EXPECT_EQ(classic->txtCurScore->text, c.scoreText);
        EXPECT_EQ(classic->txtBestScore->text, c.bestText);
        EXPECT_EQ(classic->txtLevel->text, std::to_string(c.level));
        EXPECT_NEAR(classic->imgFillExp->fillAmount, c.fill, 1e-4f);
        EXPECT_EQ(classic->txtCoin->text, "12,345");
        // The home screen's balance from the daily reward has no separators.
        EventHub::PushEvent(EventId::DailyRewardClaimCoin);
        EXPECT_EQ(engine::FindObjectOfType<MainScreen>()->txtCoin->text, "12345");
    }
}

struct StartCase {
    const char* label;
    bool tutorialSeen;
    int newGame;
    const char* scene;
    PlayMode mode;
    int scoreAfter;
};

class ClassicStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(ClassicStart, StartsTheGameOrTheGuidedGameFirst) {
    const StartCase c = GetParam();
    Home home;
    GameState::playMode = PlayMode::ClassicContinue;
    home.Open();
    home.Db().IS_SHOW_TUTORIAL = c.tutorialSeen;
    home.Db().CUR_SCORE_CLASSIC = 500;
    // The argument is 0 to continue and 1 for a new game. The tutorial flag and the saved score
    // are written before this call, because it decides here which scene to load and whether to
    // clear the score.
    home.Screens()->OnPlayClassic(c.newGame);
    ASSERT_TRUE(home.h.RunUntil([&] { return home.Active() == c.scene; }, 3.f));
    EXPECT_EQ(GameState::playMode, c.mode);
    EXPECT_EQ(GameConst::isTutorialGame, !c.tutorialSeen);
    EXPECT_EQ(home.Db().CUR_SCORE_CLASSIC.Get(), c.scoreAfter);
}

// A new game sets the score to 0, but not when the guided game comes first: the mode is already
// ClassicNew while the saved 500 is still there.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ClassicStart,
    ::testing::Values(StartCase{"Continue", true, 0, "GamePlay", PlayMode::ClassicContinue, 500},
                      StartCase{"NewGame", true, 1, "GamePlay", PlayMode::ClassicNew, 0},
                      StartCase{"NewGameUnseenGuide", false, 1, "Tutorial", PlayMode::ClassicNew, 500}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(HomeScreens, TheBottomMenuBouncesAndComesBackToItsHeight) {
    Home home;
    home.Open();
    ScreenController& sc = *home.Screens();
    sc.BottomMenuAnimClick();
    // Starts from the resting height, so it can only go down. The lowest sampled frame must equal
    // the pressed height exactly, which fails if the bounce overshoots or stops short, and the
    // whole bounce must fit in these 30 frames.
    float lowest = ScreenController::kMenuHeight;
    for (int i = 0; i < 30; ++i) {
        home.h.Step();
        lowest = std::min(lowest, sc.rctBottomMenu->sizeDelta().y);
    }
    EXPECT_FLOAT_EQ(lowest, ScreenController::kMenuPressedHeight);
    EXPECT_FLOAT_EQ(sc.rctBottomMenu->sizeDelta().y, ScreenController::kMenuHeight);
}

TEST(HomeScreens, AChangeHidesThenShowsOnRealTimeAndIgnoresASecondOne) {
    Home home;
    home.Open();
    ScreenController& sc = *home.Screens();
    ScreenBase& from = *sc.ScreenFor(ScreenId::HomeScreen);
    ScreenBase& to = *sc.ScreenFor(ScreenId::ModeScreen);
    // A paused game clock does not hold the screens back.
    engine::Time::SetTimeScale(0.f);
    sc.ChangeScreen(ScreenId::ModeScreen);
    // Comes while the first change is still hiding, so it must be dropped rather than queued; the
    // mode screen being current at the end shows that it was.
    sc.ChangeScreen(ScreenId::DailyScreen);
    EXPECT_FALSE(from.anim->GetBool("isShow"));
    home.h.RunFor(0.5f);
    EXPECT_EQ(home.OpenPanels(), "HomeScreen") << "hiding takes 0.6 s";
    // Now 0.7 s in, past the 0.6 s hide: the old panel is closed and the new one is open but still
    // showing. The next 0.7 s brings it to 1.4 s, past the full 1.2 s.
    home.h.RunFor(0.2f);
    EXPECT_EQ(home.OpenPanels(), "ModeScreen");
    EXPECT_TRUE(to.anim->GetBool("isShow"));
    home.h.RunFor(0.7f);
    engine::Time::SetTimeScale(1.f);
    EXPECT_EQ(sc.CurScreen(), ScreenId::ModeScreen);
    EXPECT_EQ(sc.PreScreen(), ScreenId::HomeScreen);
    EXPECT_TRUE(sc.lstButtonMenu[kMenuClassic]->interactable()) << "the show has finished";

    // From a screen the controller does not hold, nothing hides and nothing shows.
    sc.curScreen = ScreenId::ShopScreen;
    sc.ChangeScreen(ScreenId::HomeScreen);
    home.h.RunFor(1.5f);
    EXPECT_EQ(home.OpenPanels(), "ModeScreen");
    EXPECT_FALSE(sc.IsChanging());
    // The mode screen only comes from the home screen or the level map.
    sc.curScreen = ScreenId::DailyScreen;
    sc.LoadModeScreen();
    EXPECT_FALSE(sc.IsChanging());
}

TEST(HomeScreens, TheScenesListenersGoWithIt) {
    Home home;
    home.Open();
    // Checked first so that the later checks mean something: a listener that was never added would
    // also be absent after the scene goes.
    EXPECT_TRUE(EventHub::HasEvent(EventId::LoadUIBuyOffer));
    EXPECT_TRUE(EventHub::HasEvent(EventId::DailyRewardClaimCoin));
    EXPECT_TRUE(EventHub::HasEvent(EventId::ChangeUIUseAds));
    // The home scene comes back after every game; each time it must leave nothing behind.
    for (int round = 0; round < 2; ++round) {
        engine::FindObjectOfType<SceneController>()->ChangeScene(SceneName::GamePlay);
        ASSERT_TRUE(home.h.RunUntil([&] { return home.Active() == "GamePlay"; }, 3.f));
        // The hub outlives the scene, so a listener left in it would point at a screen that is
        // gone. The check also relies on the game scene not listening for these three events
        // itself.
        EXPECT_FALSE(EventHub::HasEvent(EventId::LoadUIBuyOffer)) << round;
        EXPECT_FALSE(EventHub::HasEvent(EventId::DailyRewardClaimCoin)) << round;
        EXPECT_FALSE(EventHub::HasEvent(EventId::ChangeUIUseAds)) << round;
        home.Open();
    }
}

}  // namespace

namespace {

TEST(HomeScreens, TheDailyPlayButtonStartsTodaysGameOrTheGuidedGameFirst) {
    for (bool seen : {true, false}) {
        Home home;
        GameState::playMode = PlayMode::DailyMode;
        home.Open();
        // Written after the scene has opened, so the Play button has to read the flag when it is
        // pressed, not when the scene loads.
        home.Db().IS_SHOW_TUTORIAL = seen;
        ASSERT_EQ(home.Screens()->CurScreen(), ScreenId::DailyScreen);
        home.TapOnScreen("Play");
        const std::string scene = seen ? "GamePlay" : "Tutorial";
        ASSERT_TRUE(home.h.RunUntil([&] { return home.Active() == scene; }, 3.f)) << scene;
        EXPECT_EQ(GameState::playMode, PlayMode::DailyMode);
        EXPECT_EQ(GameConst::isTutorialGame, !seen);
    }
}

// Back from the modes, then a second tap on the same spot: the home screen has nothing there, so
// neither the settings nor the shop open.
TEST(HomeScreens, TwoTapsOnTheBackArrowOpenNothing) {
    for (const char* scene : {"Main", "Main_Tablet"}) {
        SCOPED_TRACE(scene);
        const bool tablet = std::string(scene) == "Main_Tablet";
        Home home(tablet ? 1536 : 1080, tablet ? 2048 : 1920);
        home.Open(scene);
        home.TapOnScreen("Play");
        ASSERT_TRUE(home.Settled());
        ASSERT_EQ(home.Screens()->CurScreen(), ScreenId::ModeScreen);
        engine::Transform* back =
            home.Screens()->ScreenFor(ScreenId::ModeScreen)->GobjPanel()->transform().Find("Back");
        ASSERT_NE(back, nullptr);
        // Taken once, while the mode screen is in place, so the second tap lands on the same spot
        // after the home screen has returned. Home::Tap would work the point out anew from the
        // target each time.
        const engine::Vector2 at = engine::Camera::main().WorldToScreenPoint(back->position()).xy();
        for (int tap = 0; tap < 2; ++tap) {
            home.es.PointerDown(at);
            home.h.Step();
            home.es.PointerUp(at);
            home.h.Step();
            // Lets the change back finish between the taps; a second tap during the change would
            // not test what the home screen has at that spot.
            home.h.RunFor(1.5f);
        }
        EXPECT_EQ(home.Screens()->CurScreen(), ScreenId::HomeScreen);
        PopUpController* popUps = engine::FindObjectOfType<PopUpController>(true);
        ASSERT_NE(popUps, nullptr);
        EXPECT_FALSE(popUps->popUpSetting->IsOpen());
        EXPECT_FALSE(engine::FindObjectOfType<ShopController>(true)->CurrentShop()->IsShown());
    }
}

}  // namespace

TEST(HomeScreens, TheHomeTopBarOpensTheGemCollectionAndTheNoAdsOffer) {
    struct Case {
        const char* button;
        const char* scene;
        int width, height;
    } cases[] = {{"Trophy", "Main", 1080, 1920},
                 {"NoAds", "Main", 1080, 1920},
                 {"Trophy", "Main_Tablet", 1536, 2048},
                 {"NoAds", "Main_Tablet", 1536, 2048}};
    for (const Case& c : cases) {
        // A fresh home for each row, so a popup opened by one row cannot cover the button of the
        // next or already count as open.
        Home home(c.width, c.height);
        home.Open(c.scene);
        PopUpController& popUps = *engine::FindObjectOfType<PopUpController>(true);
        // The two popups are of different types, so both are cast to their common base to fit one
        // expression and share the checks below.
        PopUpBase* popup = std::string(c.button) == "Trophy"
                               ? static_cast<PopUpBase*>(popUps.popUpGemCollection.Get())
                               : static_cast<PopUpBase*>(popUps.popupNoads.Get());
        ASSERT_NE(popup, nullptr) << c.button;
        EXPECT_FALSE(popup->IsOpen()) << c.button;
        home.TapOnScreen(c.button);
        // Waits for the cover and the slide together, with 0.3 s to spare. The same wait serves
        // both popups.
        home.h.RunFor(PopUpGemCollection::kCoverSeconds + PopUpBase::kSlideSeconds + 0.3f);
        EXPECT_TRUE(popup->IsOpen()) << c.button << " " << c.scene;
        // IsOpen is the popup's own word for it; this checks that its body is really active, along
        // with every parent above it.
        EXPECT_TRUE(popup->TfmPopup()->gameObject().activeInHierarchy()) << c.button << " " << c.scene;
        // The name holds both the button and the scene, such as "home_Trophy_Main_Tablet", so the
        // four rows do not overwrite each other's pictures.
        testutil::SaveShot(std::string("home_") + c.button + "_" + c.scene, c.width, c.height);
    }
}
