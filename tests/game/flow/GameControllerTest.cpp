/*
 * Opens a game scene on a test rig and checks when the first tray, the preview, the daily offer
 * and the guided steps appear. StartUp sets the static game state and wires the components while
 * the controller's object is inactive; Open activates it, which sets the start sequence going, and
 * RunFor moves time on. Whatever a test wants to change, such as the saved board or the mode
 * tutorial, it has to change between construction and Open.
 */
#include <gtest/gtest.h>

#include "game/board/GameUI.h"
#include "game/board/IPopUpOpener.h"
#include "game/board/model/HudRules.h"
#include "game/flow/GameController.h"
#include "game/levels/DailyLevelState.h"
#include "game/levels/DataCondition.h"
#include "game/modes/TutorialController.h"
#include "tests/game/board/PlaceRig.h"

using placetest::PlaceRig;

namespace {

// The start-up with a mode tutorial the test closes by hand.
class HeldGameController : public GameController {
public:
    // True by default, so only a test that clears it before Open is held back.
    bool modeTutoClosed = true;
    // The flag can delay the start but not force it, since the base class still has to agree.
    bool IsModeTutoDone() const override { return modeTutoClosed && GameController::IsModeTutoDone(); }
};

// Only the daily offer leaves a trace here; the other pop-ups are accepted and ignored.
class OfferCounter : public engine::Behaviour, public IPopUpOpener {
public:
    void ShowFailPopUp(engine::Ref<engine::GameObject>, engine::Ref<engine::GameObject>,
                       const std::vector<engine::Ref<engine::GameObject>>&) override {}
    void ShowWinPopUp() override {}
    void ShowRewardPopUp(int) override {}
    void HideRewardPopUp() override {}
    void ShowClassicRewardPopUp() override {}
    void ShowDailyOffer() override { ++offers; }
    int offers = 0;
};

// The pointers do not own the components, which belong to the engine's game objects.
struct StartUp {
    PlaceRig t;
    HeldGameController* controller = nullptr;
    GameUI* gameUI = nullptr;
    DataCondition* conditions = nullptr;
    OfferCounter* offers = nullptr;
    TutorialController* tutorial = nullptr;

    explicit StartUp(PlayMode mode, bool guided = false) {
        // These are statics that the components may read as soon as they wake, so they are set
        // before any of them is created.
        GameState::playMode = mode;
        GameState::journeyLevel = 1;
        DailyLevelState::levelId = 1;
        GameConst::isTutorialGame = guided;
        engine::GameObject& go = engine::GameObject::Create("DataCondition");
        // Activation would start the component, so the object sleeps until its dependencies have
        // been injected.
        go.SetActive(false);
        conditions = &go.AddComponent<DataCondition>();
        t.rig.container->InjectGameObject(go);
        go.SetActive(true);
        gameUI = &engine::GameObject::Create("GameUI").AddComponent<GameUI>();
        offers = &engine::GameObject::Create("PopUps").AddComponent<OfferCounter>();
        tutorial = &engine::GameObject::Create("TutorialController").AddComponent<TutorialController>();
        engine::GameObject& controllerGo = engine::GameObject::Create("GameController");
        // This object stays inactive when the constructor ends, which leaves room for changes
        // before Open.
        controllerGo.SetActive(false);
        controller = &controllerGo.AddComponent<HeldGameController>();
        controller->boardController = t.board;
        controller->spawnerController = t.spawner;
        controller->popUpController = engine::Ref<OfferCounter>(offers).Cast<IPopUpOpener>();
        controller->gameUI = gameUI;
    }
    ~StartUp() { DailyLevelState::levelId = -1; }
    void Open() { controller->gameObject().SetActive(true); }
    int PiecesInTray() const {
        int n = 0;
        // An empty slot still has a record, with shape id -1, so the length of the list says
        // nothing about the pieces.
        for (const ShapeSpawned& record : t.spawner->LstShapeSpawned()) n += record.shapeId != -1;
        return n;
    }
};

struct StartCase {
    const char* name;
    // Kept as an int so that a row can also hold a value outside the known modes, such as 7.
    int mode;
    bool guided;
    int piecesAtOnce;  // half a second after the scene opens
    int piecesLater;   // once any preview is over
    int offers;
    int guidedSteps;
    bool layout;  // a level layout was chosen (the endless game plays its saved board)
};

class StartUpSequence : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartUpSequence, FollowsTheModeAndTheGuidedGame) {
    const StartCase& c = GetParam();
    StartUp s(static_cast<PlayMode>(c.mode), c.guided);
    s.Open();
    s.t.rig.h.RunFor(0.5f);
    EXPECT_EQ(s.PiecesInTray(), c.piecesAtOnce);
    // Together with the half second above this goes past the end of a preview, so a tray that
    // waits for one has arrived by now.
    s.t.rig.h.RunFor(hud::PreviewTiming::kEmptyTotal + 0.5f);
    EXPECT_EQ(s.PiecesInTray(), c.piecesLater);
    EXPECT_EQ(s.offers->offers, c.offers);
    EXPECT_EQ(s.tutorial->ActionsAsked(), c.guidedSteps);
    EXPECT_EQ(!s.conditions->DataPath().empty(), c.layout);
    // True for modes 0 to 4 outside the guided game, including the classic ones, whose tray did
    // not wait for a preview.
    EXPECT_EQ(s.gameUI->TurnOffPreview(), !c.guided && c.mode <= 4);
    EXPECT_FALSE(s.t.board->IsGameOver());
}

// Level, daily and journey games have an empty tray at first and three pieces after the preview,
// while the classic modes have all three at once. Mode 7 gets neither tray nor offer but still a
// layout. A guided game has one guided step in place of tray, offer and layout, whatever its mode.
INSTANTIATE_TEST_SUITE_P(ModesAndGuidedGame, StartUpSequence,
                         ::testing::Values(StartCase{"Level", 0, false, 0, 3, 1, 0, true},
                                           StartCase{"Daily", 1, false, 0, 3, 1, 0, true},
                                           StartCase{"Journey", 4, false, 0, 3, 1, 0, true},
                                           StartCase{"ClassicNew", 3, false, 3, 3, 1, 0, false},
                                           StartCase{"ClassicContinueWithoutASave", 2, false, 3, 3, 1, 0,
                                                     false},
                                           StartCase{"UnknownMode", 7, false, 0, 0, 0, 0, true},
                                           StartCase{"GuidedLevel", 0, true, 0, 0, 0, 1, false},
                                           StartCase{"GuidedClassic", 3, true, 0, 0, 0, 1, false},
                                           StartCase{"GuidedDaily", 1, true, 0, 0, 0, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameController, TheGuidedGameStartsItsFirstStepAfterItsDelay) {
    StartUp s(PlayMode::ClassicNew, true);
    s.Open();
    // The two checks lie 0.1 s before and 0.1 s after the delay, so a step that starts early fails
    // as well as one that starts late.
    s.t.rig.h.RunFor(GameController::kGuidedGameDelay - 0.1f);
    EXPECT_EQ(s.tutorial->ActionsAsked(), 0);
    s.t.rig.h.RunFor(0.2f);
    EXPECT_EQ(s.tutorial->ActionsAsked(), 1);
}

TEST(GameController, ALevelsFirstTrayWaitsForTheModeTutorialAndThePreview) {
    StartUp s(PlayMode::LevelMode);
    s.controller->modeTutoClosed = false;
    s.Open();
    s.t.rig.h.RunFor(6.f);
    EXPECT_EQ(s.PiecesInTray(), 0);
    EXPECT_FALSE(s.gameUI->IsPreviewRunning());  // the preview waits for the tutorial too
    EXPECT_EQ(s.offers->offers, 0);

    s.controller->modeTutoClosed = true;
    s.t.rig.h.RunFor(0.1f);
    EXPECT_TRUE(s.gameUI->IsPreviewRunning());
    // With the 0.1 s already run, this stops 0.1 s before the preview ends, and the next 0.3 s go
    // 0.2 s past it. Tray and offer must both appear in that gap.
    s.t.rig.h.RunFor(hud::PreviewTiming::kEmptyTotal - 0.2f);
    EXPECT_EQ(s.PiecesInTray(), 0);
    EXPECT_EQ(s.offers->offers, 0);
    s.t.rig.h.RunFor(0.3f);
    EXPECT_EQ(s.PiecesInTray(), 3);
    EXPECT_EQ(s.offers->offers, 1);
}

TEST(GameController, AClassicGameInTheMiddleIsContinuedWithItsBoardAndTray) {
    StartUp s(PlayMode::ClassicContinue);
    SaveBoardModel saved = SaveBoardModel::Empty();
    saved.currentScore = 120;
    // Index 90 is row 9, column 0, so this fills columns 0 to 5. The row is left incomplete and
    // has no reason to be cleared.
    for (int c = 0; c < 6; ++c) saved.boardData[static_cast<size_t>(90 + c)].isFill = true;
    // The gap is in slot 0 on purpose: the two pieces must return to slots 1 and 2 and not move
    // up.
    saved.lstShapeSpawned = {{-1, -1, false}, {5, 0, false}, {11, 1, false}};
    s.t.db->SAVE_BOARD = saved;
    s.Open();
    s.t.rig.h.RunFor(0.5f);

    for (int c = 0; c < 10; ++c) EXPECT_EQ(s.t.rig.At(9, c).IsFill(), c < 6) << "column " << c;
    EXPECT_EQ(s.t.board->ShapeRemain(), 2);
    const auto& records = s.t.spawner->LstShapeSpawned();
    EXPECT_EQ(records[0].shapeId, -1);
    EXPECT_EQ(records[1], (ShapeSpawned{5, 0, false}));
    EXPECT_EQ(records[2], (ShapeSpawned{11, 1, false}));
    EXPECT_TRUE(s.gameUI->TurnOffPreview());
}

}  // namespace
