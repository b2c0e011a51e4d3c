#include <gtest/gtest.h>

#include "engine/ui/Physics2D.h"
#include "game/ui/PopUpController.h"
#include "game/ui/PopUpFail.h"
#include "tests/scenes/GamePlayTestFixture.h"
#include "tests/scenes/SceneScreenshot.h"

using gameplaytest::GamePlayScene;

namespace {

// A game in progress: column 0 and row 9 each lack the cells the corner piece ###/#../#.. covers
// when its first block is on (7, 0), so the drop shows the tint and both lines' clear preview.
void LayOutAGameInProgress(GamePlayScene& g) {
    for (int r = 0; r <= 6; ++r) g.Fill(r, 0, "block_" + std::to_string(r % 9));
    for (int c = 1; c < 10; ++c) g.Fill(9, c, "block_" + std::to_string((c + 3) % 9));
    const std::pair<int, int> scattered[] = {{2, 5}, {3, 5}, {3, 6}, {4, 6}, {5, 8},
                                             {6, 8}, {6, 9}, {0, 7}, {1, 7}};
    for (size_t i = 0; i < std::size(scattered); ++i)
        g.Fill(scattered[i].first, scattered[i].second, "block_" + std::to_string((i * 2 + 1) % 9));
    g.FillGem(1, 3, GemType::BLUE, 0);
    g.FillGem(6, 5, GemType::YELLOW, 3);
    g.FillGem(9, 4, GemType::GREEN, 2);
    g.FillGem(4, 2, GemType::ORANGE, 0);
    g.Put(0, "S_5_1");
    g.Put(1, "S_4_4");
    g.Put(2, "S_2_0", 1);
}

TEST(GamePlayScene, BuildsTheBoardTheTrayAndTheSlotColliders) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    ASSERT_NE(g.spawner, nullptr);
    EXPECT_EQ(g.board->gridParent->childCount(), GameConst::boardSize * GameConst::boardSize);
    ASSERT_EQ(g.spawner->LstShape().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(g.View(i).IsUse()) << i;
        EXPECT_FLOAT_EQ(g.View(i).transform().localScale().x, 0.5f) << i;
    }
    // The slot under a point is found through the slots' colliders.
    for (auto [r, c] : {std::pair{0, 0}, {4, 7}, {9, 9}}) {
        engine::RaycastHit2D hit =
            engine::Physics2D::Raycast(g.At(r, c).transform().position().xy(), {0.f, 0.f});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->GetComponent<Slot>(), &g.At(r, c));
    }
}

TEST(GamePlayScene, TabletLayoutHoldsTheSameBoard) {
    GamePlayScene g(1536, 2048, "GamePlay_Tablet");
    ASSERT_NE(g.board, nullptr);
    EXPECT_EQ(g.board->gridParent->childCount(), 100);
    EXPECT_FALSE(GameState::isPhoneLayout);
    g.Put(0, "S_1_0");
    const engine::Vector2 finger = g.DragTo(0, 5, 5);
    EXPECT_TRUE(g.Drag(0).IsPreviewValid());
    g.Release(finger);
    g.h.RunFor(0.3f);
    EXPECT_TRUE(g.At(5, 5).IsFill());
}

TEST(GamePlayScene, MidDragLooksLikeTheReference) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    LayOutAGameInProgress(g);
    // Off the cell centres a little, as a finger is, so the drop tint shows beside the piece.
    const engine::Vector2 finger = g.DragTo(0, 7, 0) + engine::Vector2(26.f, 30.f);
    g.Move(finger);
    g.h.RunFor(0.1f);
    g.Move(finger + engine::Vector2(1.f, 0.f));
    g.h.RunFor(0.1f);
    ASSERT_TRUE(g.Drag(0).IsPreviewValid());
    ASSERT_TRUE(g.At(9, 9).GetSlotUI()->IsClearPreviewShown());
    ASSERT_TRUE(g.At(0, 0).GetSlotUI()->IsClearPreviewShown());
    EXPECT_EQ(testutil::CompareWithReference("gameplay_drag", 1080, 1920), "");
}

}  // namespace

namespace {

TEST(FailPopUp, PlayAgainStartsAFreshClassicGame) {
    GamePlayScene g;
    ASSERT_NE(g.board, nullptr);
    const engine::Ref<BoardController> firstBoard(g.board);
    GameState::playMode = PlayMode::ClassicContinue;
    g.Fill(4, 4);
    g.board->ShowFailPopUp();
    g.h.RunFor(0.6f);  // the cover is up
    auto* popUps = engine::FindObjectOfType<PopUpController>();
    ASSERT_NE(popUps, nullptr);
    ASSERT_TRUE(popUps->IsFailShown());

    // The cover takes the touches: a press on a tray piece does not reach it.
    g.Press(g.PiecePoint(0));
    EXPECT_FALSE(g.Drag(0).IsPressed());
    g.Release(g.PiecePoint(0));

    g.h.RunFor(4.f);  // the sad moment, then the panel slides in
    ASSERT_NE(popUps->GetPopUpFail(), nullptr);
    const engine::Vector2 button =
        GamePlayScene::Screen(popUps->GetPopUpFail()->BtnRestart()->transform().position());
    g.Press(button);
    g.Release(button);
    g.h.RunFor(3.f);  // the popup slides away, then the scene changes behind the fade
    EXPECT_FALSE(popUps->IsFailShown());
    EXPECT_EQ(GameState::playMode, PlayMode::ClassicNew);
    auto* board = engine::FindObjectOfType<BoardController>();
    ASSERT_NE(board, nullptr);
    // The first game's board is gone (a new one may well take its memory).
    EXPECT_FALSE(firstBoard);
    EXPECT_EQ(board->Model().Bits().FilledCount(), 0);
    EXPECT_FALSE(board->IsGameOver());
    EXPECT_EQ(board->gridParent->childCount(), 100);
}

}  // namespace
