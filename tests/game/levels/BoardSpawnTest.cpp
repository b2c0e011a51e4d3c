// Gems and wood dropped straight onto the real grid: never more than the free slots, the wood
// budget of a layout, the fitting gem's slot, and the pop-in of each new block.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "tests/game/levels/LevelRig.h"

using leveltest::LevelRig;

namespace {

// An otherwise empty layout with a gem goal and automatic drops switched on. A condition reads as
// colour, number of gems left, and whether it may be exceeded.
BoardDataModel GemLevel(std::vector<GemCondition> conditions) {
    BoardDataModel layout = BoardDataModel::Empty();
    layout.isGem = true;
    layout.isAutoBoardSpawn = true;
    layout.lstGemCondition = std::move(conditions);
    return layout;
}

// Fills plain blocks row by row from the top left, so the free slots are the last ones in that
// order: with freeCount 2 they are (9,8) and (9,9). It counts down from 100 and so expects an
// empty board.
void FillAllBut(LevelRig& rig, int freeCount) {
    int left = 100 - freeCount;
    for (int row = 0; row < 10 && left > 0; ++row)
        for (int col = 0; col < 10 && left > 0; ++col, --left) rig.At(row, col).SetIsFill(true);
}

int GemsOf(const LevelRig& rig, GemType colour) {
    int n = 0;
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col) {
            const Slot& s = *rig.board->SlotAt(row, col);
            // The colour counts only on a slot that is filled and marked as a gem, so plain wood
            // is never mistaken for one.
            if (s.IsFill() && s.IsGem() && s.GetGemType() == colour) ++n;
        }
    return n;
}

TEST(BoardGemSpawn, ABatchNeverAsksForMoreSlotsThanAreFree) {
    struct Case {
        int freeSlots;
        int batch;  // what the remote roll asks for
        int placed;
    };
    // The result is the smaller of the free slots and the batch: 2 free and 4 asked for gives 2,
    // 50 free and 4 asked for gives 4.
    const Case cases[] = {{0, 4, 0}, {1, 4, 1}, {2, 4, 2}, {3, 3, 3}, {50, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freeSlots);
        LevelRig rig;
        LevelRemoteValues remote;
        remote.probSpawnGemLevel = 100;
        remote.spawnGemMax = 4;
        remote.probSpawnGemLayer = 0;
        // The lambda copies the values at this point, so they have to be complete before this
        // line.
        rig.conditions->remoteSource = [remote] { return remote; };
        // The play mode is static and not part of the rig, so it is set before the game starts
        // instead of relying on what an earlier test left.
        GameState::playMode = PlayMode::LevelMode;
        ASSERT_TRUE(rig.StartGameWith(GemLevel({{3, 1000, true}})));
        FillAllBut(rig, c.freeSlots);

        // The numbers are queued in the order the spawn draws them. The source is declared before
        // the scope that installs it, so it is still alive when the scope ends.
        engine::ScriptedRandom random;
        random.PushInt(0);        // the condition
        random.PushInt(0);        // the batch roll: at most the chance
        random.PushInt(c.batch);  // the batch size
        engine::ScopedRandomSource scope(random);
        EXPECT_EQ(BoardLevelLoader::SpawnGemOnBoard(*rig.board), c.placed);
        EXPECT_EQ(GemsOf(rig, GemType::GREEN), c.placed);
        // Each gem takes exactly one slot: with 50 free and 4 placed, 46 remain.
        EXPECT_EQ(rig.board->GetNonFillSlots().size(), static_cast<size_t>(c.freeSlots - c.placed));
        // What was placed is consumed from the level's hand-out.
        EXPECT_EQ(rig.conditions->BoardData().lstGemCondition[0].value, 1000 - c.placed);
    }
}

TEST(BoardGemSpawn, TheLastGemsOfAConditionEndTheHandOut) {
    LevelRig rig;
    LevelRemoteValues remote;
    remote.probSpawnGemLevel = 100;
    remote.probSpawnGemLayer = 0;
    rig.conditions->remoteSource = [remote] { return remote; };
    GameState::playMode = PlayMode::LevelMode;
    BoardDataModel layout = GemLevel({{1, 2, false}});
    ASSERT_TRUE(rig.StartGameWith(layout));
    // The board's targets are the layout's, as the goal set-up leaves them.
    rig.board->LstGemTarget() = {{1, 2, false}};
    engine::ScriptedRandom random;
    random.PushInt(0);
    random.PushInt(0);
    random.PushInt(4);
    engine::ScopedRandomSource scope(random);
    // The batch asks for 4 and the condition has 2 left, so 2 are placed. The used-up condition is
    // then removed, not kept at zero, and as it was the last one automatic dropping switches
    // itself off.
    EXPECT_EQ(BoardLevelLoader::SpawnGemOnBoard(*rig.board), 2);
    EXPECT_TRUE(rig.conditions->BoardData().lstGemCondition.empty());
    EXPECT_TRUE(rig.conditions->OutOfGem());
    EXPECT_FALSE(rig.conditions->IsAutoBoard());
    // Nothing more comes, and the next tray's gem draw has nothing to divide by.
    EXPECT_EQ(BoardLevelLoader::SpawnGemOnBoard(*rig.board), 0);
    rig.conditions->RandomMaxGemWillSpawn();
    rig.conditions->GetGemTypeSpawn();
    // With no conditions left there is no colour to choose, so the current gem is empty instead of
    // a default colour.
    EXPECT_EQ(rig.conditions->CurrentUseGem(), std::nullopt);
}

TEST(BoardGemSpawn, NothingDropsWhenTheGameCannotTakeIt) {
    struct Case {
        const char* what;
        bool gameOver;
        bool tutorial;
        bool autoBoard;
    };
    // The last case leaves the static tutorial flag false, so it does not carry over into later
    // tests.
    const Case cases[] = {
        {"over", true, false, true}, {"tutorial", false, true, true}, {"switched off", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRig rig;
        GameState::playMode = PlayMode::LevelMode;
        BoardDataModel layout = GemLevel({{0, 10, true}});
        layout.isAutoBoardSpawn = c.autoBoard;
        // Gives the layout wood to drop, so a count of zero below comes from the state of the game
        // and not from an empty budget.
        layout.numOfBlockSpawn = 5;
        ASSERT_TRUE(rig.StartGameWith(layout));
        rig.board->SetIsGameOver(c.gameOver);
        GameConst::isTutorialGame = c.tutorial;
        EXPECT_EQ(BoardLevelLoader::SpawnGemOnBoard(*rig.board), 0);
        EXPECT_FALSE(BoardLevelLoader::SpawnGemFitMission(*rig.board));
        // The automatic-drop switch is tested for gems only, so the "switched off" case makes no
        // claim about wood.
        if (c.gameOver || c.tutorial) {
            EXPECT_EQ(BoardLevelLoader::SpawnWoodOnBoard(*rig.board), 0);
            EXPECT_EQ(rig.board->GetNonFillSlots().size(), 100u);
        }
    }
}

TEST(BoardWoodSpawn, ALayoutDropsNoMoreWoodThanItHolds) {
    LevelRig rig;
    LevelRemoteValues remote;
    // A single drop may be larger than the whole budget of 3, so the budget and not the drop limit
    // has to stop it.
    remote.spawnWoodMax = 4;
    rig.conditions->remoteSource = [remote] { return remote; };
    GameState::playMode = PlayMode::LevelMode;
    BoardDataModel layout = BoardDataModel::Empty();
    layout.isScore = true;
    layout.scoreCondition = 500;
    layout.numOfBlockSpawn = 3;
    ASSERT_TRUE(rig.StartGameWith(layout));
    // A fixed seed makes the drops repeat from run to run. The checks use only totals and do not
    // depend on where the wood lands.
    engine::SeededRandom random(11);
    engine::ScopedRandomSource scope(random);
    int total = 0;
    for (int i = 0; i < 6; ++i) total += BoardLevelLoader::SpawnWoodOnBoard(*rig.board);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(rig.board->GetNonFillSlots().size(), 97u);
    // The budget is counted down in the running conditions, so it holds across separate calls.
    EXPECT_EQ(rig.conditions->BoardData().numOfBlockSpawn, 0);
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col) EXPECT_FALSE(rig.At(row, col).IsGem());
}

TEST(BoardWoodSpawn, AFullBoardTakesNoWoodAndKeepsTheBudget) {
    LevelRig rig;
    GameState::playMode = PlayMode::LevelMode;
    BoardDataModel layout = BoardDataModel::Empty();
    layout.numOfBlockSpawn = 4;
    ASSERT_TRUE(rig.StartGameWith(layout));
    FillAllBut(rig, 0);
    EXPECT_EQ(BoardLevelLoader::SpawnWoodOnBoard(*rig.board), 0);
    // Only wood that was really placed is taken off the budget, so a full board costs the level
    // nothing.
    EXPECT_EQ(rig.conditions->BoardData().numOfBlockSpawn, 4);
}

TEST(BoardFitGem, LandsOnTheFirstFreeSlotInRowOrderWithoutGuard) {
    LevelRig rig;
    GameState::playMode = PlayMode::LevelMode;
    ASSERT_TRUE(rig.StartGameWith(GemLevel({{2, 3, false}})));
    rig.At(0, 0).SetIsFill(true);
    rig.At(0, 1).SetIsFill(true);
    rig.FillGem(5, 5, GemType::YELLOW, 0);
    // The first target needs 0 gems and is passed over. The second needs 3 yellow and the board
    // holds one, at (5,5), so a yellow gem is due.
    rig.board->LstGemTarget() = {{0, 0, false}, {2, 3, false}};
    ASSERT_TRUE(BoardLevelLoader::SpawnGemFitMission(*rig.board));
    // (0,0) and (0,1) are taken, which makes (0,2) the first free slot in row order.
    const Slot& s = rig.At(0, 2);
    EXPECT_TRUE(s.IsFill());
    EXPECT_TRUE(s.IsGem());
    EXPECT_EQ(s.GetGemType(), GemType::YELLOW);
    EXPECT_EQ(s.GemLayer(), 0);
    EXPECT_FALSE(s.GetSlotUI()->ImgGuardGem->enabled());
    EXPECT_EQ(s.GetSlotUI()->ImgFill->spriteName(), "gem_2");

    // Once the board holds what the targets still need, nothing more comes.
    rig.board->LstGemTarget() = {{2, 2, false}};
    // The gem at (5,5) and the new one at (0,2) make two, which already meets the target of 2.
    EXPECT_FALSE(BoardLevelLoader::SpawnGemFitMission(*rig.board));
}

TEST(BoardFitGem, NeverInTheClassicModes) {
    LevelRig rig;
    GameState::playMode = PlayMode::ClassicNew;
    ASSERT_TRUE(rig.StartGame());
    // Dropping is switched on and a target is still open, so the classic mode is what has to stop
    // the gem.
    rig.conditions->BoardData().isAutoBoardSpawn = true;
    rig.board->LstGemTarget() = {{1, 5, false}};
    EXPECT_FALSE(BoardLevelLoader::SpawnGemFitMission(*rig.board));
    EXPECT_EQ(rig.board->GetNonFillSlots().size(), 100u);
}

TEST(BoardSpawnPopIn, ANewBlockGrowsFromNothingInHalfASecond) {
    LevelRig rig;
    GameState::playMode = PlayMode::LevelMode;
    ASSERT_TRUE(rig.StartGameWith(GemLevel({{2, 3, false}})));
    rig.board->LstGemTarget() = {{2, 3, false}};
    ASSERT_TRUE(BoardLevelLoader::SpawnGemFitMission(*rig.board));
    // The board is empty, so the fitting gem lands on the first slot, (0,0).
    engine::Transform& image = rig.At(0, 0).GetSlotUI()->ImgFill->transform();
    // The scale is zero as soon as the spawn returns, before any frame runs, so the block never
    // shows at full size first.
    EXPECT_FLOAT_EQ(image.localScale().x, 0.f);
    // The fitting gem waits a second before it grows.
    rig.h->RunFor(0.9f);
    EXPECT_FLOAT_EQ(image.localScale().x, 0.f);
    // The wait of 1 second and the growth of half a second end at 1.5. The first run stops at 0.9,
    // still inside the wait, and this one at 1.6, just past the end, so neither check sits on a
    // frame boundary.
    rig.h->RunFor(0.7f);
    EXPECT_FLOAT_EQ(image.localScale().x, 1.f);
    EXPECT_FLOAT_EQ(image.localScale().y, 1.f);
}

}  // namespace
