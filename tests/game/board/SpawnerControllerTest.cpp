/*
 * Drives the spawner through a PlaceRig and checks the tray it leaves behind: restored from a
 * saved board, newly dealt, or dealt again by a paid shuffle. The inputs are the global
 * GameState::playMode, the database values and the board, which have to be set before the spawn or
 * shuffle call. The results are read from the tray records, the piece views, the remaining count
 * and the pop-ups. Two tests also follow a tray that fits nowhere to the end of the game.
 */
#include <gtest/gtest.h>

#include "game/board/RotateController.h"
#include "tests/game/board/PlaceRig.h"

using placetest::PlaceRig;

namespace {

// ---- restoring a saved classic tray ----

struct RestoreCase {
    const char* name;
    std::vector<ShapeSpawned> saved;
    std::vector<ShapeSpawned> records;  // the tray's records afterwards; empty: a new tray
    // Pieces left to play afterwards: one for each slot whose record is not -1, and 3 for a new
    // tray.
    int remaining;
};

class SavedTray : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(SavedTray, IsRestoredSlotBySlot) {
    const RestoreCase& c = GetParam();
    PlaceRig t;
    GameState::playMode = PlayMode::ClassicContinue;
    SaveBoardModel saved = SaveBoardModel::Empty();
    saved.lstShapeSpawned = c.saved;
    // The source hands out a pointer to the local model, so `saved` has to outlive the spawn call.
    t.spawner->savedBoardSource = [&saved] { return &saved; };
    t.conditions.loadFromClient = true;
    t.spawner->SpawnShapeWithCondition();

    // The spawn uses up the load request, both when the tray is restored and when a new one is
    // dealt instead.
    EXPECT_FALSE(t.conditions.loadFromClient);
    EXPECT_EQ(t.board->ShapeRemain(), c.remaining);
    const auto& records = t.spawner->LstShapeSpawned();
    // The pieces of a new tray are not known beforehand, so the test only asks that each slot got
    // a shape and is visible.
    if (c.records.empty()) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_NE(records[i].shapeStaticId, -1);
            EXPECT_FALSE(t.views[i]->IsHide());
        }
        return;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i], c.records[i]) << "slot " << i;
        const bool shown = c.records[i].shapeStaticId != -1;
        EXPECT_EQ(t.views[i]->IsUse(), shown) << "slot " << i;
        if (shown) {
            const ScriptableShapeData* asset =
                ShapeLibrary::Shipped().FindByStaticId(c.records[i].shapeStaticId);
            // Compares addresses: the view must point at the rotation inside the shipped library,
            // and an equal copy would fail.
            EXPECT_EQ(t.views[i]->GetShapeData(), &asset->lstShapeData[c.records[i].shapeId]) << "slot " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedTray,
    ::testing::Values(RestoreCase{"OnePieceInSlot1",
                                  {{-1, -1, false}, {8, 2, false}, {-1, -1, false}},
                                  {{-1, -1, false}, {8, 2, false}, {-1, -1, false}},
                                  1},
                      RestoreCase{"FullTray",
                                  {{0, 0, false}, {22, 1, false}, {5, 0, false}},
                                  {{0, 0, false}, {22, 1, false}, {5, 0, false}},
                                  3},
                      // No entry of the probability list has id 999: entry 0's shape stands in.
                      RestoreCase{"UnknownShape",
                                  {{999, 0, false}, {-1, -1, false}, {-1, -1, false}},
                                  {{0, 0, false}, {-1, -1, false}, {-1, -1, false}},
                                  1},
                      // A rotation the shape does not have comes back as rotation 0.
                      RestoreCase{"RotationOutOfRange",
                                  {{4, 7, false}, {-1, -1, false}, {-1, -1, false}},
                                  {{4, 0, false}, {-1, -1, false}, {-1, -1, false}},
                                  1},
                      RestoreCase{"ThreeEmptyRecordsGiveANewTray",
                                  {{-1, -1, false}, {-1, -1, false}, {-1, -1, false}},
                                  {},
                                  3},
                      RestoreCase{"NoRecordsGiveANewTray", {}, {}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpawnerController, ARestoredTrayThatFitsNowhereEndsTheGame) {
    PlaceRig t;
    GameState::playMode = PlayMode::ClassicContinue;
    t.Checkerboard();
    SaveBoardModel saved = SaveBoardModel::Empty();
    // Neither saved piece may fit the board set up above, and the empty middle slot must not pass
    // for a playable one.
    saved.lstShapeSpawned = {{27, 0, false}, {-1, -1, false}, {22, 0, false}};
    t.spawner->savedBoardSource = [&saved] { return &saved; };
    t.conditions.loadFromClient = true;
    t.spawner->SpawnShapeWithCondition();
    EXPECT_TRUE(t.board->IsGameOver());
    // The board is over at once, but the pop-up is only looked for after the rig has run on for
    // 1.2f.
    t.rig.h.RunFor(1.2f);
    EXPECT_TRUE(t.popUps->IsFailShown());
}

TEST(SpawnerController, ANewTrayOnAnEmptyBoardOffersThreeDistinctShapes) {
    PlaceRig t;
    GameState::playMode = PlayMode::ClassicNew;
    t.spawner->SpawnShapeWithCondition();
    const auto& records = t.spawner->LstShapeSpawned();
    EXPECT_EQ(t.board->ShapeRemain(), 3);
    // All three pairs are needed: the first and third shape could be equal although both differ
    // from the second.
    EXPECT_NE(records[0].shapeStaticId, records[1].shapeStaticId);
    EXPECT_NE(records[1].shapeStaticId, records[2].shapeStaticId);
    EXPECT_NE(records[0].shapeStaticId, records[2].shapeStaticId);
    EXPECT_EQ(t.conditions.saves, 1);
    EXPECT_FALSE(t.board->IsGameOver());
}

// ---- the shuffle and how it is paid ----

struct ShuffleCase {
    const char* name;
    int stock;
    int coin;
    bool gameOver;
    bool lockFunc;
    bool shuffled;
    bool popup;
    // Expected coin movements in order; an empty list means that the balance was not touched.
    std::vector<int> coinChanges;
    int stockAfter;
    // Expected use counter. The ad row expects 1 although no new tray has been dealt at that
    // point.
    int uses;
};

class Shuffle : public ::testing::TestWithParam<ShuffleCase> {};

TEST_P(Shuffle, IsPaidFromStockCoinsOrAnAd) {
    const ShuffleCase& c = GetParam();
    PlaceRig t;
    GameState::playMode = PlayMode::ClassicNew;
    t.db->SUFFLE_STOCK = c.stock;
    t.db->COIN = c.coin;
    t.board->SetIsGameOver(c.gameOver);
    // Two pieces already played: a shuffle still deals three.
    t.DealOnly(0, "S_1_0");
    const std::vector<ShapeSpawned> before = t.spawner->LstShapeSpawned();
    t.spawner->ReSpawnByGem();

    // `before` holds a single piece, so a full new tray differs from it even if slot 0 draws the
    // same shape again.
    EXPECT_EQ(t.spawner->LstShapeSpawned() != before, c.shuffled);
    if (c.shuffled) {
        EXPECT_EQ(t.board->ShapeRemain(), 3);
        for (const ShapeSpawned& record : t.spawner->LstShapeSpawned()) EXPECT_NE(record.shapeId, -1);
        EXPECT_EQ(t.conditions.willSpawnResets, 1);
    }
    EXPECT_EQ(t.popUps->IsRewardShown(), c.popup);
    EXPECT_EQ(t.coinChanges, c.coinChanges);
    EXPECT_EQ(t.db->SUFFLE_STOCK.Get(), c.stockAfter);
    EXPECT_EQ(t.db->NUM_SHUFFLE_USE.Get(), c.uses);
}

// The rows sit on both sides of the price: with 100 coins the shuffle is charged as -100, with 99
// the reward pop-up opens and no coins move.
INSTANTIATE_TEST_SUITE_P(
    Payments, Shuffle,
    ::testing::Values(ShuffleCase{"StockFirst", 2, 500, false, false, true, false, {}, 1, 1},
                      ShuffleCase{"CoinsWithoutStock", 0, 100, false, false, true, false, {-100}, 0, 1},
                      ShuffleCase{"AnAdWhenCoinsAreShort", 0, 99, false, false, false, true, {}, 0, 1},
                      ShuffleCase{"NothingAfterGameOver", 2, 500, true, false, false, false, {}, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpawnerController, TheShuffleWaitsWhileARotationRuns) {
    PlaceRig t;
    RotateController& rotate = engine::GameObject::Create("Rotate").AddComponent<RotateController>();
    // The lock has to stop the shuffle before payment: the tray and the one in stock both stay as
    // they were.
    rotate.IsLockFunc = true;
    t.spawner->rotateController = &rotate;
    t.db->SUFFLE_STOCK = 1;
    t.DealOnly(0, "S_1_0");
    const std::vector<ShapeSpawned> before = t.spawner->LstShapeSpawned();
    t.spawner->ReSpawnByGem();
    EXPECT_EQ(t.spawner->LstShapeSpawned(), before);
    EXPECT_EQ(t.db->SUFFLE_STOCK.Get(), 1);
}

TEST(SpawnerController, AShuffleThatFitsNowhereEndsTheGame) {
    ScriptableShapeProb squares;
    // All eight entries are the same shape, so the outcome does not depend on which entries are
    // drawn.
    for (int i = 0; i < 8; ++i) squares.lstShapeProb.push_back({&PlaceRig::Shape("S_9_0"), 1});
    PlaceRig t(&squares);
    GameState::playMode = PlayMode::ClassicNew;
    t.Checkerboard();
    t.db->SUFFLE_STOCK = 1;
    t.DealOnly(0, "S_1_0");
    t.spawner->ReSpawnByGem();
    EXPECT_TRUE(t.board->IsGameOver());
    // The stock is spent even though the new tray ends the game.
    EXPECT_EQ(t.db->SUFFLE_STOCK.Get(), 0);
}

}  // namespace
