#include <gtest/gtest.h>

#include "game/flow/GameController.h"
#include "game/board/GameUI.h"
#include "game/levels/DataCondition.h"
#include "game/ui/ModeTutoController.h"
#include "tests/game/board/PlaceRig.h"

using placetest::PlaceRig;

namespace {

struct StartUp {
    PlaceRig t;
    GameController* controller = nullptr;
    GameUI* gameUI = nullptr;
    DataCondition* conditions = nullptr;

    explicit StartUp(PlayMode mode, bool withConditions = true) {
        GameState::playMode = mode;
        if (withConditions) {
            engine::GameObject& go = engine::GameObject::Create("DataCondition");
            go.SetActive(false);
            conditions = &go.AddComponent<DataCondition>();
            t.rig.container->InjectGameObject(go);
            go.SetActive(true);
        }
        engine::GameObject& uiGo = engine::GameObject::Create("GameUI");
        gameUI = &uiGo.AddComponent<GameUI>();
        engine::GameObject& go = engine::GameObject::Create("GameController");
        go.SetActive(false);
        controller = &go.AddComponent<GameController>();
        controller->boardController = t.board;
        controller->spawnerController = t.spawner;
        controller->popUpController = t.popUps;
        controller->gameUI = gameUI;
    }
    void Run() {
        controller->gameObject().SetActive(true);
        t.rig.h.RunFor(0.5f);
    }
    int PiecesInTray() const {
        int n = 0;
        for (const ShapeSpawned& record : t.spawner->LstShapeSpawned()) n += record.shapeId != -1;
        return n;
    }
};

struct ModeCase {
    const char* name;
    int mode;
    bool tutorial;
    int pieces;
};

class FirstTray : public ::testing::TestWithParam<ModeCase> {};

TEST_P(FirstTray, IsDealtByTheModeBeingPlayed) {
    const ModeCase& c = GetParam();
    StartUp s(static_cast<PlayMode>(c.mode));
    GameConst::isTutorialGame = c.tutorial;
    s.Run();
    EXPECT_EQ(s.PiecesInTray(), c.pieces);
    EXPECT_FALSE(s.t.board->IsGameOver());
}

INSTANTIATE_TEST_SUITE_P(Modes, FirstTray,
                         ::testing::Values(ModeCase{"ClassicNew", 3, false, 3},
                                           ModeCase{"ClassicContinueWithoutASave", 2, false, 3},
                                           ModeCase{"LevelMode", 0, false, 3},
                                           ModeCase{"GuidedFirstGame", 3, true, 0},
                                           ModeCase{"UnknownMode", 7, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameController, AClassicGameInTheMiddleIsContinuedWithItsBoardAndTray) {
    StartUp s(PlayMode::ClassicContinue);
    SaveBoardModel saved = SaveBoardModel::Empty();
    saved.currentScore = 120;
    for (int c = 0; c < 6; ++c) saved.boardData[static_cast<size_t>(90 + c)].isFill = true;
    saved.lstShapeSpawned = {{-1, -1, false}, {5, 0, false}, {11, 1, false}};
    s.t.db->SAVE_BOARD = saved;
    s.Run();

    for (int c = 0; c < 10; ++c) EXPECT_EQ(s.t.rig.At(9, c).IsFill(), c < 6) << "column " << c;
    EXPECT_EQ(s.t.board->ShapeRemain(), 2);
    const auto& records = s.t.spawner->LstShapeSpawned();
    EXPECT_EQ(records[0].shapeId, -1);
    EXPECT_EQ(records[1], (ShapeSpawned{5, 0, false}));
    EXPECT_EQ(records[2], (ShapeSpawned{11, 1, false}));
    EXPECT_TRUE(s.gameUI->turnOffPreview);
}

}  // namespace
