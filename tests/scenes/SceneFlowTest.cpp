// The real scenes with the project context: what the installers give the scenes' components, and
// the way from the home scene into a game and back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/core/Injection.h"
#include "engine/core/SceneManager.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardController.h"
#include "game/board/GamePlayInstaller.h"
#include "game/board/PlayScreen.h"
#include "game/board/Slot.h"
#include "game/board/TutorialInstaller.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SoundController.h"
#include "game/foundation/model/GameConst.h"
#include "game/foundation/model/GameState.h"
#include "game/foundation/model/SavedRecords.h"
#include "game/levels/DataCondition.h"
#include "game/ui/ClassicScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScreenController.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MainScene.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/TutorialsSeen.h"

namespace {

// A component of a scene that takes what the containers offer it.
class Probe : public engine::Behaviour {
public:
    // Asks for all four things at once, so one probe serves the home and game scenes alike, and
    // each test looks only at the pointers its scene should supply. Every call overwrites all the
    // fields, so they hold what the last container gave.
    void Inject(engine::DiContainer& container) override {
        sound = container.TryResolve<SoundController>();
        board = container.TryResolve<BoardController>();
        screens = container.TryResolve<ScreenController>();
        slots = container.TryResolve<engine::Factory<Slot>>();
    }
    SoundController* sound = nullptr;
    BoardController* board = nullptr;
    ScreenController* screens = nullptr;
    engine::Factory<Slot>* slots = nullptr;
};

// Taking the builder as a template argument yields a plain function for each scene, which can be
// registered just like the original builder. The probe is added after the scene's own objects.
template <void (*Build)(engine::Scene&)>
void WithProbe(engine::Scene& scene) {
    Build(scene);
    engine::GameObject::Create("Probe").AddComponent<Probe>();
}

// The harness is the first member, so it exists before the event system is looked up and is
// destroyed after it.
struct Game {
    engine::Harness h;
    engine::EventSystem& es = engine::EventSystem::current();

    Game(int width = 1080, int height = 1920) : h(width, height) {
        // These values are static and outlive a test, so they are cleared on the way in and again
        // in the destructor. Otherwise the play mode or level of one test would leak into the
        // next.
        GameConst::Reset();
        GameState::Reset();
        EventHub::Clear();
        engine::UISystem::Install(h.engine());
        engine::TweenManager::Instance().AttachToEngine();
        es.Reset();
        scenes::RegisterAllScenes(h.engine());
    }
    ~Game() {
        GameConst::Reset();
        GameState::Reset();
    }
    // Registers the three names again with the probe added, so it has to run after the constructor
    // and before the scene is loaded. The tablet scenes keep their plain builders.
    void WithProbes() {
        h.engine().RegisterScene("Main", WithProbe<scenes::BuildMainScene>);
        h.engine().RegisterScene("GamePlay", WithProbe<scenes::BuildGamePlayScene>);
        h.engine().RegisterScene("Tutorial", WithProbe<scenes::BuildTutorialScene>);
    }
    SceneController& Flow() const { return *engine::FindObjectOfType<SceneController>(); }
    Probe& ProbeOf() const { return *engine::FindObjectOfType<Probe>(); }
    std::string Active() const { return engine::SceneManager::GetActiveSceneName(); }
    // Goes through the game's own scene flow rather than loading directly. The result is false if
    // the wanted scene is not active within 3 seconds.
    bool ChangeTo(SceneName scene, const std::string& loaded) {
        Flow().ChangeScene(scene);
        const bool ok = h.RunUntil([&] { return Active() == loaded; }, 3.f);
        h.RunFor(0.8f);  // the new scene starts and the black screen fades out
        return ok;
    }
    // Sends a real touch at the target's position, so it also fails when something else covers the
    // button. Press and release get a frame each.
    void Tap(const engine::Component& target) {
        const engine::Vector2 at =
            engine::Camera::main().WorldToScreenPoint(target.transform().position()).xy();
        es.PointerDown(at);
        h.Step();
        es.PointerUp(at);
        h.Step();
    }
};

TEST(Installers, AMainComponentGetsTheProjectsSoundControllerBeforeAndAfterASceneChange) {
    Game g;
    g.WithProbes();
    ASSERT_TRUE(g.h.LoadScene("Main"));
    g.h.RunFor(1.1f);
    // The controller belongs to the project rather than to a scene, so the same pointer must turn
    // up in every scene. A new one after a change would mean that a scene had made its own.
    SoundController* project = engine::FindObjectOfType<SoundController>();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(g.ProbeOf().sound, project);
    EXPECT_EQ(g.ProbeOf().screens, engine::FindObjectOfType<ScreenController>());
    EXPECT_NE(g.ProbeOf().screens, nullptr);

    ASSERT_TRUE(g.ChangeTo(SceneName::GamePlay, "GamePlay"));
    EXPECT_EQ(g.ProbeOf().sound, project);
    // ProbeOf looks the probe up anew on each call. That matters here, since the earlier probes
    // went away with their scenes.
    ASSERT_TRUE(g.ChangeTo(SceneName::Main, "Main"));
    EXPECT_EQ(g.ProbeOf().sound, project);
}

// A component of a new scene that moves on to the home scene as soon as it is enabled.
class Bounce : public engine::Behaviour {
public:
    // Asks for the next change while the scene is still coming up, so the request reaches the flow
    // before the change that brought the scene has finished. Without a SceneController it does
    // nothing.
    void OnEnable() override {
        if (SceneController* flow = engine::FindObjectOfType<SceneController>())
            flow->ChangeScene(SceneName::Main);
    }
};

void GamePlayThatBounces(engine::Scene& scene) {
    scenes::BuildGamePlayScene(scene);
    engine::GameObject::Create("Bounce").AddComponent<Bounce>();
}

// Whatever kills a change's fade, the change still happens and the next one is answered.
enum class FadeKill { FadeOutDuringTheChange, FadeKilledByItsTarget, NewSceneChangesAtOnce };

class KilledFade : public ::testing::TestWithParam<FadeKill> {};

TEST_P(KilledFade, NeverLocksTheSceneFlow) {
    Game g;
    // Replaced before anything loads, so the later change to GamePlay builds the scene that sends
    // the player straight back.
    if (GetParam() == FadeKill::NewSceneChangesAtOnce)
        g.h.engine().RegisterScene("GamePlay", GamePlayThatBounces);
    ASSERT_TRUE(g.h.LoadScene("Main"));
    g.h.RunFor(1.1f);
    SceneController& flow = g.Flow();
    flow.ChangeScene(SceneName::GamePlay);
    // Halfway through the fade to black: the change has been asked for, but the fade that leads to
    // it has not ended. The two cases below break it at this point.
    g.h.RunFor(SceneController::kFadeSeconds * 0.5f);
    if (GetParam() == FadeKill::FadeOutDuringTheChange) flow.FadeOutBlackScreen();
    if (GetParam() == FadeKill::FadeKilledByItsTarget) engine::Tween::KillTarget(flow.imgFadeUI);
    // In the bouncing case GamePlay is only passed through, so the flow must come to rest in Main.
    const std::string first = GetParam() == FadeKill::NewSceneChangesAtOnce ? "Main" : "GamePlay";
    // The name alone would not do: in the bouncing case Main is already active before the change,
    // so the wait must also ask that no change is running.
    ASSERT_TRUE(g.h.RunUntil([&] { return g.Active() == first && !flow.IsChanging(); }, 5.f)) << g.Active();
    g.h.RunFor(1.f);
    EXPECT_FALSE(flow.imgFadeUI->gameObject().activeSelf()) << "the screen opens out of black";
    // The flow still answers.
    const SceneName next = first == "Main" ? SceneName::Tutorial : SceneName::Main;
    const std::string nextName = first == "Main" ? "Tutorial" : "Main";
    EXPECT_TRUE(g.ChangeTo(next, nextName));
}

INSTANTIATE_TEST_SUITE_P(Kills, KilledFade,
                         ::testing::Values(FadeKill::FadeOutDuringTheChange, FadeKill::FadeKilledByItsTarget,
                                           FadeKill::NewSceneChangesAtOnce),
                         [](const auto& info) {
                             switch (info.param) {
                                 case FadeKill::FadeOutDuringTheChange:
                                     return std::string("FadeOut");
                                 case FadeKill::FadeKilledByItsTarget:
                                     return std::string("KillTarget");
                                 case FadeKill::NewSceneChangesAtOnce:
                                     return std::string("Bounce");
                             }
                             // Needed because the switch has no default: without it, a value
                             // outside the enum would run off the end of the lambda.
                             return std::string("Other");
                         });

class GameScenes : public ::testing::TestWithParam<SceneName> {};

TEST_P(GameScenes, TheBoardResolvesToTheScenesOwnAndSlotsAreMadeAfresh) {
    Game g;
    g.WithProbes();
    // Set after the Game is built, since its constructor resets the game state.
    GameState::playMode = PlayMode::ClassicNew;
    ASSERT_TRUE(g.h.LoadScene("Main"));
    g.h.RunFor(1.1f);
    const std::string name = SceneNameText(GetParam());
    ASSERT_TRUE(g.ChangeTo(GetParam(), name));

    Probe& probe = g.ProbeOf();
    BoardController* board = engine::FindObjectOfType<BoardController>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(probe.board, board);
    // Holds in both directions: the installer has to be in the tutorial scene and must not be in
    // the normal game.
    EXPECT_EQ(engine::FindObjectOfType<TutorialInstaller>() != nullptr, GetParam() == SceneName::Tutorial);

    ASSERT_NE(probe.slots, nullptr);
    Slot* first = probe.slots->Create();
    Slot* second = probe.slots->Create();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Comparing the components is not enough, as two slots could sit on one object. Each has to
    // bring its own.
    EXPECT_NE(&first->gameObject(), &second->gameObject());
}

INSTANTIATE_TEST_SUITE_P(Scenes, GameScenes, ::testing::Values(SceneName::GamePlay, SceneName::Tutorial),
                         [](const auto& info) { return SceneNameText(info.param); });

// Phone and tablet have scenes of their own, so each case carries the scene names along with the
// screen size.
struct ScreenCase {
    const char* label;
    int width, height;
    const char* main;
    const char* gamePlay;
};

class HomeToGame : public ::testing::TestWithParam<ScreenCase> {};

// Taps the button called `name` on the panel of `screen`.
void TapButton(Game& g, ScreenBase& screen, const std::string& name) {
    // The name may be a path through the children, as with the mode's Select button. A failed
    // ASSERT leaves only this function, so the calling test runs on without the tap.
    engine::Transform* t = screen.GobjPanel()->transform().Find(name);
    ASSERT_NE(t, nullptr) << name;
    g.Tap(*t->gameObject().GetComponent<engine::Button>());
}

TEST_P(HomeToGame, ClassicStartsTheGameAndBackReturnsHome) {
    const ScreenCase c = GetParam();
    Game g(c.width, c.height);
    // A player who has seen the guided game and reached the classic mode.
    g.h.store().SetBool("UNLOCK_CLASSIC", true);
    g.h.store().SetBool("IS_SHOW_TUTORIAL", true);
    testsupport::MarkGoalTutorialsSeen(g.h.store());
    testsupport::MarkDailyRewardOffered(g.h.store());
    ASSERT_TRUE(g.h.LoadScene(c.main));
    g.h.RunFor(1.5f);  // out of the opening black screen, the home screen shown
    ScreenController* screens = engine::FindObjectOfType<ScreenController>();
    ASSERT_NE(screens, nullptr);
    EXPECT_EQ(screens->CurScreen(), ScreenId::HomeScreen);
    EXPECT_EQ(screens->mainScreen->txtCoin->text, "100");
    ASSERT_TRUE(DBController::Instance()->UNLOCK_CLASSIC.Get());

    g.Tap(*screens->lstButtonMenu[kMenuClassic]);
    g.h.RunFor(1.5f);
    ASSERT_EQ(screens->CurScreen(), ScreenId::ClassicScreen);
    TapButton(g, *screens->classicScreen, "NewGame");
    ASSERT_TRUE(g.h.RunUntil([&] { return g.Active() == c.gamePlay; }, 3.f));
    g.h.RunFor(1.f);
    EXPECT_EQ(GameState::playMode, PlayMode::ClassicNew);
    EXPECT_NE(engine::FindObjectOfType<BoardController>(), nullptr);
    // The flow knows a single GamePlay for both devices, so this must hold on the tablet too,
    // where the active scene is called GamePlay_Tablet.
    EXPECT_EQ(g.Flow().CurrentScene(), SceneName::GamePlay);

    PlayScreen* hud = engine::FindObjectOfType<PlayScreen>();
    ASSERT_NE(hud, nullptr);
    g.Tap(*hud->btnBack);
    ASSERT_TRUE(g.h.RunUntil([&] { return g.Active() == c.main; }, 3.f));
    EXPECT_EQ(g.Flow().PreviousScene(), SceneName::GamePlay);
    // The board belongs to the game scene and must be gone with it.
    EXPECT_EQ(engine::FindObjectOfType<BoardController>(), nullptr);
    // Back on the classic screen, where the game was started.
    ASSERT_TRUE(g.h.RunUntil(
        [&] {
            // Looked up again on each try because the ScreenController found earlier was destroyed
            // with the first home scene. It can be null while the new scene is still coming up.
            auto* again = engine::FindObjectOfType<ScreenController>();
            return again && again->classicScreen->GobjPanel()->activeSelf();
        },
        3.f));
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeToGame,
                         ::testing::Values(ScreenCase{"Phone", 1080, 1920, "Main", "GamePlay"},
                                           ScreenCase{"Tablet", 1536, 2048, "Main_Tablet",
                                                      "GamePlay_Tablet"}),
                         [](const auto& info) { return std::string(info.param.label); });

// The level chosen on the map: the guided first game for a new player, the level itself once it
// has been seen.
class HomeMenu : public ::testing::TestWithParam<bool> {};

TEST_P(HomeMenu, PlayLeadsThroughTheModesToTheFirstLevel) {
    const bool guidedGameSeen = GetParam();
    Game g;
    g.h.store().SetBool("IS_SHOW_TUTORIAL", guidedGameSeen);
    testsupport::MarkDailyRewardOffered(g.h.store());
    ASSERT_TRUE(g.h.LoadScene("Main"));
    g.h.RunFor(1.5f);
    ScreenController* screens = engine::FindObjectOfType<ScreenController>();
    ASSERT_NE(screens, nullptr);
    // A leftover that must not survive: the level has to come from the map, so the check at the
    // end expects 1 and not 7.
    GameState::currentLevel = 7;
    TapButton(g, *screens->mainScreen, "Play");
    g.h.RunFor(1.5f);
    ASSERT_EQ(screens->CurScreen(), ScreenId::ModeScreen);
    TapButton(g, *screens->modeScreen, "Pages/PageMode/Scroll/Content/Mode_0/Select");
    g.h.RunFor(1.5f);
    ASSERT_EQ(screens->CurScreen(), ScreenId::LevelMapScreen);
    TapButton(g, *screens->levelMapScreen, "Play");
    const std::string expected = guidedGameSeen ? "GamePlay" : "Tutorial";
    ASSERT_TRUE(g.h.RunUntil([&] { return g.Active() == expected; }, 3.f)) << g.Active();
    EXPECT_EQ(GameState::playMode, PlayMode::LevelMode);
    EXPECT_EQ(GameState::currentLevel, 1);
    // The guided game is for players who have not seen it, so the flag is the opposite of the
    // parameter.
    EXPECT_EQ(GameConst::isTutorialGame, !guidedGameSeen);
}

// A player part way through a mode: the map's Play button starts the stored next level of the
// chosen mode, and the game loads that level's layout and names it.
TEST(LevelMapPlay, PlaysTheStoredNextLevelOfTheChosenMode) {
    struct Case {
        int mode, level;
        const char* path;
    } cases[] = {{2, 7, "Mode 2/7"}, {0, 100, "Mode 0/100"}};
    // Each case gets a whole new game, so the levels ticked for one do not carry over to the
    // other.
    for (const Case& c : cases) {
        Game g;
        g.h.store().SetBool("IS_SHOW_TUTORIAL", true);
        testsupport::MarkGoalTutorialsSeen(g.h.store());
        testsupport::MarkDailyRewardOffered(g.h.store());
        ASSERT_TRUE(g.h.LoadScene("Main"));
        g.h.RunFor(1.5f);
        DBController& db = *DBController::Instance();
        db.GAME_DATA.Modify([&](DATA& d) {
            // Marks the player's progress: every level of the earlier modes and the chosen mode up
            // to the wanted level are unlocked, the rest locked. For mode 2, level 7 that means
            // all of modes 0 and 1, then levels 1 to 7 of mode 2.
            for (int m = 0; m < static_cast<int>(d.lstGameModeDatas.size()); ++m)
                for (LevelInfo& l : d.lstGameModeDatas[static_cast<size_t>(m)].lstLevelInfos)
                    l.tickBox = m < c.mode || (m == c.mode && l.level <= c.level) ? kTickUnlocked : kTickLocked;
        });
        db.CUR_MODE = c.mode;
        ScreenController* screens = engine::FindObjectOfType<ScreenController>();
        ASSERT_NE(screens, nullptr);
        screens->LoadModeScreen();
        g.h.RunFor(1.5f);
        screens->LoadLevelScreen();
        g.h.RunFor(1.5f);
        ASSERT_EQ(screens->CurScreen(), ScreenId::LevelMapScreen) << c.path;
        // The test never sets LEVEL. It has to follow from the ticks above, and a wrong value here
        // would make the checks on the started game meaningless.
        ASSERT_EQ(db.LEVEL.Get(), c.level) << c.path;
        TapButton(g, *screens->levelMapScreen, "Play");
        ASSERT_TRUE(g.h.RunUntil([&] { return g.Active() == "GamePlay"; }, 3.f)) << g.Active();
        g.h.RunFor(1.f);
        EXPECT_EQ(GameState::currentLevel, c.level) << c.path;
        const DataCondition* condition = engine::FindObjectOfType<DataCondition>();
        ASSERT_NE(condition, nullptr);
        // Ties the level number to the layout really loaded: for mode 2, level 7 the path has to
        // contain "Mode 2/7".
        EXPECT_NE(condition->DataPath().find(c.path), std::string::npos) << condition->DataPath();
        const PlayScreen* hud = engine::FindObjectOfType<PlayScreen>();
        ASSERT_TRUE(hud && hud->txtLevel);
        EXPECT_NE(hud->txtLevel->text.find(std::to_string(c.level)), std::string::npos) << hud->txtLevel->text;
    }
}

// False, the player who has not seen the guided game, runs as NewPlayer and should land in
// Tutorial. True runs as Seen and should land in GamePlay.
INSTANTIATE_TEST_SUITE_P(GuidedGame, HomeMenu, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Seen" : "NewPlayer"); });

}  // namespace
