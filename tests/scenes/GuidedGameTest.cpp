// The guided first game in the real Tutorial scene, played by one finger: every step, the race of
// a drop against the shuffle's delay, and Skip from every step with its analytics event.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "engine/ui/UIObject.h"
#include "engine/ui/UISystem.h"
#include "game/board/PlayScreen.h"
#include "game/board/RotateController.h"
#include "game/board/SpawnUI.h"
#include "game/foundation/DBController.h"
#include "game/foundation/SceneController.h"
#include "game/levels/LoadBoardByJson.h"
#include "game/modes/TutorialAction.h"
#include "game/modes/TutorialController.h"
#include "game/modes/TutorialUI.h"
#include "platform/Services.h"
#include "platform/fakes/FakeAnalytics.h"
#include "tests/scenes/GamePlayTestFixture.h"

namespace {

platform::Services With(platform::FakeGameAnalytics& analytics) {
    platform::Services s;
    s.gameAnalytics = &analytics;
    return s;
}

struct Guided {
    platform::FakeGameAnalytics analytics;
    platform::ScopedServices scoped{With(analytics)};
    gameplaytest::GamePlayScene g;
    TutorialController* controller = nullptr;
    TutorialAction* action = nullptr;
    TutorialUI* ui = nullptr;
    SceneController* scenes = nullptr;

    explicit Guided(bool replay = false, SceneName from = SceneName::Main) : g(1080, 1920, "Tutorial") {
        controller = TutorialController::Instance().Get();
        action = engine::FindObjectOfType<TutorialAction>();
        ui = engine::FindObjectOfType<TutorialUI>();
        scenes = engine::FindObjectOfType<SceneController>();
        if (DBController* db = DBController::Instance().Get()) db->IS_SHOW_TUTORIAL = replay;
        if (scenes) scenes->previousScene = from;
    }

    int Step() const { return controller ? controller->CurrentStep() : -99; }
    engine::Vector2 ScreenOf(const engine::Transform& t) const {
        return gameplaytest::GamePlayScene::Screen(t.position());
    }
    void Tap(engine::Vector2 at) {
        g.Press(at);
        g.Release(at);
    }
    void TapButton(const char* name) {
        // The boosters and the skip button sit on the gameplay canvas.
        ASSERT_TRUE(action && action->tfmRotateBtn && action->tfmRotateBtn->parent());
        engine::Transform* button = action->tfmRotateBtn->parent()->Find(name);
        ASSERT_NE(button, nullptr) << name;
        Tap(ScreenOf(*button));
    }
    // Drags tray piece `view` so that its first block lands on (row, col), and lets go.
    void Drop(int view, int row, int col) {
        const engine::Vector2 finger = g.DragTo(view, row, col);
        g.Release(finger);
    }
    bool TargetsFree(std::initializer_list<std::pair<int, int>> cells) const {
        return std::all_of(cells.begin(), cells.end(),
                           [&](auto c) { return !g.At(c.first, c.second).IsFill(); });
    }
    int Events(const std::string& id) const {
        const auto ids = analytics.DesignIds();
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }

    // Each plays the step it is named after and waits for the next to begin.
    void PlayStep0() {
        Drop(1, 4, 3);  // ### into the gap of row 4
        g.h.RunFor(1.5f);
    }
    void PlayStep1() {
        g.h.RunFor(1.2f);  // the rotate button slides in
        TapButton("RotateButton");
        g.h.RunFor(1.3f);
    }
    void PlayStep2() {
        Tap(g.PiecePoint(1));  // the armed booster turns the piece upright
        g.h.RunFor(0.8f);
        Drop(1, 2, 6);  // into the column's gap
        g.h.RunFor(1.5f);
    }
    void PressShuffle() {
        g.h.RunFor(1.2f);  // the shuffle button slides in
        TapButton("ShuffleButton");
    }
    void PlayStep3() {
        PressShuffle();
        g.h.RunFor(1.5f);
    }
    void PlayStep4() {
        g.h.RunFor(0.6f);
        Drop(1, 4, 1);  // the square fills the 2x2 gap
        g.h.RunFor(1.5f);
    }
    void PlayTo(int step) {
        if (step > 0) PlayStep0();
        if (step > 1) PlayStep1();
        if (step > 2) PlayStep2();
        if (step > 3) PlayStep3();
    }
};

TEST(GuidedGame, PlayedByAFingerThroughEveryStepGoesOnToTheGame) {
    Guided t;
    ASSERT_NE(t.controller, nullptr);
    ASSERT_NE(t.action, nullptr);
    ASSERT_TRUE(GameConst::isTutorialGame);
    const int coins = DBController::Instance()->COIN.Get();
    EXPECT_EQ(t.Step(), 0);
    EXPECT_EQ(t.ui->GuideTarget(), "Drag the piece onto the board to fill the row.");
    EXPECT_EQ(t.g.board->lstTutoHighlight.size(), 3u);
    EXPECT_FALSE(t.g.View(0).IsUse());
    EXPECT_FALSE(t.g.View(2).IsUse());
    // The hand fades fully in while it travels to its target.
    t.g.h.RunFor(TutorialUI::kHandFade + 0.2f);
    EXPECT_TRUE(t.ui->IsHandShown());
    EXPECT_FLOAT_EQ(t.ui->HandAlpha(), 1.f);

    t.PlayStep0();
    EXPECT_EQ(t.Step(), 1);
    EXPECT_EQ(t.controller->RealStep, 1);
    EXPECT_TRUE(t.TargetsFree({{2, 6}, {3, 6}, {4, 6}}));

    t.PlayStep1();
    EXPECT_EQ(t.Step(), 2);
    EXPECT_TRUE(GameConst::isRotateMode);

    t.PlayStep2();
    EXPECT_EQ(t.Step(), 3);
    EXPECT_EQ(t.controller->RealStep, 2);
    EXPECT_FALSE(GameConst::isRotateMode);
    EXPECT_FALSE(t.ui->isSpecialCase);

    // The race: the shuffle is pressed, and a piece dropped before its second is up. The notice
    // still shows, but board 3 is not laid out over step 4.
    t.PressShuffle();
    EXPECT_TRUE(t.action->IsNextPending());
    t.Drop(0, 4, 1);
    t.g.h.RunFor(3.5f);
    EXPECT_EQ(t.Step(), 4);
    EXPECT_EQ(t.controller->RealStep, 3);
    EXPECT_FALSE(t.ui->IsNoMoreMoveShown());
    EXPECT_TRUE(t.TargetsFree({{4, 1}, {4, 2}, {5, 1}, {5, 2}}));
    EXPECT_FLOAT_EQ(t.ui->HandAlpha(), 1.f);

    t.PlayStep4();
    EXPECT_EQ(t.Step(), 6);  // past the ending's own step: nothing can follow
    EXPECT_FALSE(GameConst::isTutorialGame);
    t.g.h.RunFor(TutorialAction::kEndingDelay + 1.5f);
    EXPECT_EQ(t.Events("TUTORIAL_3"), 1);
    EXPECT_TRUE(DBController::Instance()->IS_SHOW_TUTORIAL.Get());
    EXPECT_EQ(DBController::Instance()->COIN.Get(), coins);  // the lesson's boosters are free
    ASSERT_NE(t.scenes, nullptr);
    EXPECT_EQ(t.scenes->CurrentScene(), SceneName::GamePlay);
}

TEST(GuidedGame, ADropInTheStepWhereNothingFitsLaysTheBoardOutAgain) {
    Guided t;
    t.PlayTo(3);
    ASSERT_EQ(t.Step(), 3);
    t.g.h.RunFor(1.2f);
    t.Drop(1, 5, 2);
    EXPECT_FALSE(t.TargetsFree({{5, 2}}));
    t.g.h.RunFor(0.3f);
    EXPECT_TRUE(t.ui->IsNoMoreMoveShown());
    t.g.h.RunFor(3.f);
    EXPECT_EQ(t.Step(), 3);
    EXPECT_FALSE(t.ui->IsNoMoreMoveShown());
    EXPECT_TRUE(t.TargetsFree({{4, 1}, {4, 2}, {5, 1}, {5, 2}}));
    for (int v = 0; v < 3; ++v) EXPECT_TRUE(t.g.View(v).IsUse()) << v;
    // The shuffle still leads on.
    t.PlayStep3();
    EXPECT_EQ(t.Step(), 4);
}

// The last tray is a dot, a square and a dot. Two dots dropped on crossing targets complete no
// line and leave the square no room: the step is laid out afresh, and the player still finishes.
TEST(GuidedGame, ALastStepThatCanNoLongerBeFinishedIsLaidOutAgain) {
    Guided t;
    t.PlayTo(4);
    ASSERT_EQ(t.Step(), 4);
    t.g.h.RunFor(0.6f);
    t.Drop(0, 4, 1);
    t.g.h.RunFor(0.5f);
    EXPECT_FALSE(t.ui->IsNoMoreMoveShown()) << "one dot on a target still leaves a way to a line";
    t.Drop(2, 5, 2);
    t.g.h.RunFor(0.5f);
    EXPECT_FALSE(t.TargetsFree({{4, 1}}));
    EXPECT_FALSE(t.TargetsFree({{5, 2}}));
    EXPECT_TRUE(t.ui->IsNoMoreMoveShown());
    t.g.h.RunFor(3.f);
    EXPECT_EQ(t.Step(), 4);
    EXPECT_FALSE(t.ui->IsNoMoreMoveShown());
    EXPECT_TRUE(t.TargetsFree({{4, 1}, {4, 2}, {5, 1}, {5, 2}}));
    for (int v = 0; v < 3; ++v) EXPECT_TRUE(t.g.View(v).IsUse()) << v;
    t.PlayStep4();
    EXPECT_EQ(t.Step(), 6);
    EXPECT_FALSE(GameConst::isTutorialGame);
}

// The guided game earns nothing: no score, best score or experience bar shows, and its free
// boosters carry no price.
TEST(GuidedGame, ShowsNoClassicBoxesAndNoBoosterPrices) {
    Guided t;
    t.g.h.RunFor(0.5f);
    PlayScreen* play = engine::FindObjectOfType<PlayScreen>();
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->_gobjBoxScore->activeInHierarchy());
    EXPECT_FALSE(play->gobjProgressClassic->activeInHierarchy());
    EXPECT_FALSE(play->gobjBoxlevel && play->gobjBoxlevel->activeInHierarchy());
    EXPECT_TRUE(play->txtCoin->isActiveAndEnabled());
    SpawnUI* boosters = t.g.spawner->GetSpawnUI();
    ASSERT_NE(boosters, nullptr);
    for (engine::GameObject* field :
         {boosters->gobjGemRotateField.Get(), boosters->gobjGemSuffleField.Get(),
          boosters->gobjStockRotateField.Get(), boosters->gobjStockSuffleField.Get()})
        EXPECT_FALSE(field && field->activeInHierarchy()) << field->name();
    // Once the shuffle button is in, it still shows no price.
    t.PlayTo(3);
    t.g.h.RunFor(1.2f);
    EXPECT_FALSE(boosters->gobjGemSuffleField->activeInHierarchy());
}

// The guide's band and the skip button stay over the board, on a phone and a tablet.
TEST(GuidedGame, TheGuideAndSkipStayOverTheBoard) {
    for (const auto& [scene, width, height] :
         {std::tuple{"Tutorial", 1080, 1920}, std::tuple{"Tutorial_Tablet", 1536, 2048}}) {
        SCOPED_TRACE(scene);
        gameplaytest::GamePlayScene g(width, height, scene);
        engine::UISystem::UpdateLayout();
        auto corners = [](const char* name, engine::Vector3 out[4]) {
            engine::GameObject* go = engine::GameObject::FindWithName(name);
            ASSERT_NE(go, nullptr) << name;
            engine::RectOf(*go)->GetWorldCorners(out);
        };
        engine::Vector3 board[4], band[4], skip[4];
        corners("BoardBG", board);
        corners("GuideBand", band);
        corners("SkipButton", skip);
        const float margin = (board[2].x - board[0].x) * 0.03f;
        EXPECT_GE(band[0].x, board[0].x - margin);
        EXPECT_LE(band[2].x, board[2].x + margin);
        EXPECT_GE(skip[0].x, board[0].x - margin);
        EXPECT_LE(skip[2].x, board[2].x + margin);
        EXPECT_LT(band[2].x, skip[0].x) << "the band ends before the skip button";
    }
}

struct SkipCase {
    const char* name;
    int step;         // the step being played when Skip is pressed
    int realStep;     // what the event reports
    bool replay;      // the guided game was finished once before
    SceneName from;   // where a replay was started
    SceneName after;  // the scene the ending goes to
};

class SkipFrom : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkipFrom, EndsOnceAndGoesOn) {
    const SkipCase& c = GetParam();
    Guided t(c.replay, c.from);
    t.PlayTo(c.step);
    ASSERT_EQ(t.Step(), c.step);
    t.TapButton("SkipButton");
    t.TapButton("SkipButton");  // a second press changes nothing
    EXPECT_TRUE(t.action->IsSkipping());
    EXPECT_FALSE(GameConst::isTutorialGame);
    t.g.h.RunFor(TutorialAction::kEndingDelay + 1.5f);
    int events = 0;
    for (int n = 0; n <= 3; ++n) events += t.Events("TUTORIAL_" + std::to_string(n));
    EXPECT_EQ(events, c.replay ? 0 : 1);
    if (!c.replay) {
        EXPECT_EQ(t.Events("TUTORIAL_" + std::to_string(c.realStep)), 1);
    }
    EXPECT_EQ(t.scenes->CurrentScene(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, SkipFrom,
    ::testing::Values(SkipCase{"Step0", 0, 0, false, SceneName::Main, SceneName::GamePlay},
                      SkipCase{"Step1", 1, 1, false, SceneName::Main, SceneName::GamePlay},
                      SkipCase{"Step2", 2, 1, false, SceneName::Main, SceneName::GamePlay},
                      SkipCase{"Step3", 3, 2, false, SceneName::Main, SceneName::GamePlay},
                      SkipCase{"Step4", 4, 3, false, SceneName::Main, SceneName::GamePlay},
                      SkipCase{"ReplayFromTheGame", 0, 0, true, SceneName::GamePlay, SceneName::GamePlay},
                      SkipCase{"ReplayFromMain", 1, 1, true, SceneName::Main, SceneName::Main},
                      SkipCase{"ReplayFromItsOwnSettings", 0, 0, true, SceneName::Tutorial, SceneName::Main}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GuidedGameSteps, AnIndexOffTheListIsIgnored) {
    Guided t;
    t.controller->DoActionByIndex(17);
    t.controller->DoActionByIndex(-1);
    EXPECT_EQ(t.Step(), 0);
}

}  // namespace

namespace {

struct LayoutCase {
    const char* name;
    std::optional<std::string> text;
    std::vector<std::pair<int, int>> targets;
    int shown;     // slots showing a block or a gem
    int outlined;  // targets kept
};

class GuidedBoard : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GuidedBoard, TakesEverySlotButTheTargets) {
    const LayoutCase& c = GetParam();
    Guided t;
    LoadBoardByJson* loader = engine::FindObjectOfType<LoadBoardByJson>();
    ASSERT_NE(loader, nullptr);
    loader->LoadBoardTutorial(c.text, c.targets, c.name);
    int shown = 0;
    int free = 0;
    for (int r = 0; r < 10; ++r) {
        for (int col = 0; col < 10; ++col) {
            Slot& s = t.g.At(r, col);
            shown += s.GetSlotUI()->ImgFill->enabled() ? 1 : 0;
            free += s.IsFill() ? 0 : 1;
        }
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(free, c.outlined);
    EXPECT_EQ(static_cast<int>(t.g.board->lstTutoHighlight.size()), c.outlined);
}

std::string StatusBoard(int blocks, int gems) {
    std::string s = "{\"boardStatus\":[";
    for (int i = 0; i < 100; ++i)
        s += std::string(i ? "," : "") + (i < blocks ? "1" : i < blocks + gems ? "2" : "0");
    return s + "]}";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GuidedBoard,
    ::testing::Values(LayoutCase{"BlocksAndGems", StatusBoard(10, 2), {{5, 5}, {5, 6}}, 12, 2},
                      LayoutCase{"TargetOverABlockIsCleared", StatusBoard(10, 0), {{0, 0}}, 9, 1},
                      LayoutCase{"MissingFile", std::nullopt, {{4, 4}}, 0, 1},
                      LayoutCase{"NotJson", std::string("{oops"), {{4, 4}}, 0, 1},
                      LayoutCase{"WrongSize", std::string("{\"boardStatus\":[1,1,1]}"), {{4, 4}}, 0, 1},
                      LayoutCase{"TargetOffTheBoard", StatusBoard(0, 0), {{4, 4}, {10, 2}, {-1, 0}}, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
