/*
 * Covers the rules that fill the three tray slots and those that decide how a booster is paid for.
 * DecideSpawn chooses between a new tray, a restore and presets, while PlanRestore, PlanPresets
 * and RecordsForTray work out the records each slot gets. Scripted draws pin the order in which
 * random numbers are taken, because the layer draw and the gem slots share one source. The shapes
 * come mostly from a library of four, and captured log output shows which bad inputs are reported.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/board/model/SpawnerModel.h"
#include "tests/game/board/model/TrayRulesFixtures.h"

using tray_test::LibraryOf;

namespace {
// Static ids 0..3; shape 2 (the L) has four rotations.
const ShapeLibrary& Lib() {
    // Built on first use and then kept, so the references and shape pointers taken from it stay
    // valid in every test.
    static const ShapeLibrary lib = LibraryOf({{"#"}, {"##"}, {"#.", "##"}, {"###"}});
    return lib;
}
const ScriptableShapeProb& Prob() {
    return Lib().TrayProbability();
}
}  // namespace

// The first draw says how many slots to flag, then each slot in turn gets a coin until enough are
// flagged. If the coins bring too few, the first free slots make up the number: {2, 0, 0, 1} flags
// slot 2 by its coin and then slot 0.
TEST(SpawnerModel, GemSlotsFlagTwoOrThreeSlots) {
    struct Case {
        std::vector<int> draws;  // count, then the coins
        GemFlags flags;
    };
    for (const Case& k : {
             Case{{2, 0, 0, 0}, {true, true, false}},  // no coin came up: the first free slots
             Case{{2, 0, 1, 1}, {false, true, true}},
             Case{{2, 1, 1}, {true, true, false}},  // stops tossing once two are flagged
             Case{{3, 1, 0, 0}, {true, true, true}},
             Case{{2, 0, 0, 1}, {true, false, true}},
         }) {
        engine::ScriptedRandom random;
        for (int d : k.draws) random.PushInt(d);
        EXPECT_EQ(RandomGemSlots(random), k.flags);
        // A draw left over would mean that fewer coins were tossed than the row describes, and
        // every later random result of the game would shift.
        EXPECT_EQ(random.PendingInts(), 0u);
    }
    // Unscripted draws check the bounds: the flags must never number fewer than two.
    engine::SeededRandom random(5);
    for (int i = 0; i < 200; ++i) {
        auto flags = RandomGemSlots(random);
        const int n = flags[0] + flags[1] + flags[2];
        EXPECT_TRUE(n == 2 || n == 3);
    }
}

TEST(SpawnerModel, SpawnDecisionTable) {
    // A record with -1 for both ids is an empty slot, so the first list holds one piece and the
    // second none.
    const std::vector<ShapeSpawned> saved = {{-1, -1, false}, {2, 1, true}, {-1, -1, false}};
    const std::vector<ShapeSpawned> savedEmpty = {{-1, -1, false}, {-1, -1, false}, {-1, -1, false}};
    struct Case {
        const char* what;
        SpawnInputs in;
        SpawnKind kind;
        bool layers;
        bool gems;
    };
    // The tray is a span and owns nothing, so the saved lists above have to outlive the cases that
    // point at them.
    auto in = [](PlayMode mode, bool outOfGem, bool autoSpawn, int willSpawn, bool load,
                 std::span<const ShapeSpawned> tray, int presets) {
        return SpawnInputs{mode, outOfGem, autoSpawn, willSpawn, load, tray, presets};
    };
    // The three rows after the first each change one input and lose the layer draw: the countdown,
    // the mode, or being out of gems, which takes the gem flags as well. Presets are used when
    // three are left, enough for a whole tray; with two left a new tray is generated. A restore
    // with nothing to put back becomes RestoreRefill.
    for (const Case& k : {
             Case{"classic new tray with layers due", in(PlayMode::ClassicNew, false, true, 0, false, {}, 0),
                  SpawnKind::NewTray, true, true},
             Case{"countdown still running", in(PlayMode::ClassicNew, false, true, 1, false, {}, 0),
                  SpawnKind::NewTray, false, true},
             Case{"levels never draw layers", in(PlayMode::LevelMode, false, true, 0, false, {}, 0),
                  SpawnKind::NewTray, false, true},
             Case{"out of gems: no flags", in(PlayMode::ClassicNew, true, true, 0, false, {}, 0),
                  SpawnKind::NewTray, false, false},
             Case{"continue restores", in(PlayMode::ClassicContinue, false, false, 0, true, saved, 0),
                  SpawnKind::Restore, false, true},
             Case{"continue with an empty saved tray",
                  in(PlayMode::ClassicContinue, false, false, 0, true, savedEmpty, 0),
                  SpawnKind::RestoreRefill, false, true},
             Case{"continue with no saved tray", in(PlayMode::ClassicContinue, false, false, 0, true, {}, 0),
                  SpawnKind::RestoreRefill, false, true},
             Case{"three presets left", in(PlayMode::LevelMode, false, false, 0, false, {}, 3),
                  SpawnKind::Preset, false, true},
             Case{"two presets left", in(PlayMode::LevelMode, false, false, 0, false, {}, 2),
                  SpawnKind::NewTray, false, true},
         }) {
        engine::SeededRandom random(1);
        SpawnPlan plan = DecideSpawn(k.in, random);
        EXPECT_EQ(plan.kind, k.kind) << k.what;
        EXPECT_EQ(plan.layers.has_value(), k.layers) << k.what;
        const int flagged = plan.gems[0] + plan.gems[1] + plan.gems[2];
        EXPECT_EQ(flagged > 0, k.gems) << k.what;
        // The countdown drops by one for each kind of spawn, and it goes on below zero: 0 becomes
        // -1.
        EXPECT_EQ(plan.willSpawnGem, k.in.willSpawnGem - 1) << k.what;
        // Restored, refilled and preset trays do not add to the tray count.
        EXPECT_EQ(plan.countsTray, k.kind == SpawnKind::NewTray) << k.what;
    }
    // The layer draw comes before the gem slots.
    struct Layer {
        int a;
        LayerSwitch layers;
    };
    // Draw 0 turns on neither switch, 1 the first and 2 the second.
    for (const Layer& l : {Layer{0, {false, false}}, Layer{1, {true, false}}, Layer{2, {false, true}}}) {
        engine::ScriptedRandom random;
        // After the layer value come a slot count of 2 and two coins. With the order swapped, the
        // layer value would be read as the slot count.
        for (int d : {l.a, 2, 1, 1}) random.PushInt(d);
        SpawnPlan plan = DecideSpawn(in(PlayMode::ClassicNew, false, true, 0, false, {}, 0), random);
        EXPECT_EQ(plan.layers, l.layers);
        EXPECT_EQ(plan.gems, (GemFlags{true, true, false}));
    }
}

// Each saved record becomes a slot fill, and a list that is too short is padded with hidden slots.
// Ids the library does not have fall back to an entry it does have and log a warning, so a damaged
// save still gives a playable piece. A refill is asked for only when no slot holds one.
TEST(SpawnerModel, RestoreTable) {
    struct Slot {
        bool hide;
        int staticId, shapeId;
        bool loadGem;
    };
    struct Case {
        const char* what;
        std::vector<ShapeSpawned> saved;
        std::array<Slot, 3> slots;
        int remaining;
        bool refill;
        const char* warning;
    };
    // The fallback also corrects the record: {77, 0} comes back as {0, 0} and {1, 5} as {1, 0}, so
    // the stored ids always match the shape shown.
    for (const Case& k : {
             Case{"one piece in slot 1",
                  {{-1, -1, false}, {2, 3, true}, {-1, -1, false}},
                  {Slot{true, -1, -1, false}, Slot{false, 2, 3, true}, Slot{true, -1, -1, false}},
                  1,
                  false,
                  nullptr},
             Case{"a full tray",
                  {{0, 0, false}, {1, 1, false}, {3, 0, false}},
                  {Slot{false, 0, 0, false}, Slot{false, 1, 1, false}, Slot{false, 3, 0, false}},
                  3,
                  false,
                  nullptr},
             Case{"an unknown static id restores entry 0",
                  {{77, 0, false}, {-1, -1, false}, {-1, -1, false}},
                  {Slot{false, 0, 0, false}, Slot{true, -1, -1, false}, Slot{true, -1, -1, false}},
                  1,
                  false,
                  "static id 77"},
             Case{"a rotation the shape lacks restores rotation 0",
                  {{1, 5, false}, {-1, -1, false}, {-1, -1, false}},
                  {Slot{false, 1, 0, false}, Slot{true, -1, -1, false}, Slot{true, -1, -1, false}},
                  1,
                  false,
                  "rotation 5"},
             Case{"short record list",
                  {{3, 0, true}},
                  {Slot{false, 3, 0, true}, Slot{true, -1, -1, false}, Slot{true, -1, -1, false}},
                  1,
                  false,
                  nullptr},
             Case{"all empty is refilled",
                  {{-1, -1, false}, {-1, -1, false}, {-1, -1, false}},
                  {Slot{true, -1, -1, false}, Slot{true, -1, -1, false}, Slot{true, -1, -1, false}},
                  0,
                  true,
                  nullptr},
         }) {
        // Made anew for each row, so a warning from one case cannot satisfy the next.
        engine::LogCapture log;
        RestorePlan plan = PlanRestore(k.saved, Prob());
        EXPECT_EQ(plan.remaining, k.remaining) << k.what;
        EXPECT_EQ(plan.refill, k.refill) << k.what;
        for (int s = 0; s < 3; ++s) {
            const SlotFill& fill = plan.slots[s];
            EXPECT_EQ(fill.hide, k.slots[s].hide) << k.what << " slot " << s;
            EXPECT_EQ(fill.record.shapeStaticId, k.slots[s].staticId) << k.what << " slot " << s;
            EXPECT_EQ(fill.record.shapeId, k.slots[s].shapeId) << k.what << " slot " << s;
            EXPECT_EQ(fill.loadGem, k.slots[s].loadGem) << k.what << " slot " << s;
            // A hidden slot has no piece, so its asset must not be read.
            if (!fill.hide) {
                EXPECT_EQ(fill.asset->staticShapeId, k.slots[s].staticId);
                EXPECT_EQ(fill.shapeId, k.slots[s].shapeId);
            }
        }
        if (k.warning) {
            EXPECT_TRUE(log.Contains(k.warning, engine::LogLevel::Warning)) << k.what;
        } else {
            // Empty slots are normal in a save and must not be reported as unknown ids.
            EXPECT_EQ(log.Count("", engine::LogLevel::Warning), 0) << k.what;
        }
    }
}

TEST(SpawnerModel, PresetsFillTheTrayInOrderAndAreUsedUp) {
    // Families of LibraryOf: dot S_1, domino S_2, L S_3, line S_3 (group 1).
    std::vector<HardSpawnShape> presets = {{3, 0, 2}, {1, 0, 0}, {9, 4, 0}, {3, 1, 0}};
    // The list is shortened in place: its first three entries go to slots 0 to 2 and the fourth
    // waits for a later tray. An entry is family, group, rotation, so {3, 0, 2} is the L, static
    // id 2, in rotation 2. The flags become the last field of the records.
    auto slots = PlanPresets(presets, {true, false, true}, Prob());
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0], (HardSpawnShape{3, 1, 0}));
    EXPECT_EQ(slots[0].record, (ShapeSpawned{2, 2, true}));
    EXPECT_EQ(slots[1].record, (ShapeSpawned{0, 0, false}));
    EXPECT_EQ(slots[2].record, (ShapeSpawned{0, 0, true}));  // unknown family and group: entry 0
}

TEST(SpawnerModel, NewTrayRecordsFollowTheResults) {
    const auto& shapes = Lib().Shapes();
    std::vector<ShapeResult> results(3);
    for (int i = 0; i < 3; ++i) {
        // Starting at shape 1 keeps slot number and static id apart, so a record that stored the
        // slot number would fail.
        results[i].rawData = &shapes[i + 1];
        results[i].shapeData = &shapes[i + 1].lstShapeData.back();
        results[i].shapeID = results[i].shapeData->shapeID;
    }
    auto records = RecordsForTray(results, {false, true, false});
    EXPECT_EQ(records[0], (ShapeSpawned{1, results[0].shapeID, false}));
    // The L has four rotations and the last one was chosen, hence shape id 3.
    EXPECT_EQ(records[1], (ShapeSpawned{2, 3, true}));
    EXPECT_EQ(records[2], (ShapeSpawned{3, results[2].shapeID, false}));
}

// The list takes 27 entries at most and numbers them from 0, so the last index is 26.
TEST(SpawnerModel, WorkingListCopiesTheFirstEntries) {
    TrayWorkingList list;
    list.Init(ShapeLibrary::Shipped().TrayProbability());
    ASSERT_EQ(list.LstShapeProb().size(), 27u);
    EXPECT_EQ(list.LstUseIndex().back(), 26);
    EXPECT_EQ(list.LstShapeProb()[26].shapeData,
              ShapeLibrary::Shipped().TrayProbability().lstShapeProb[26].shapeData);

    engine::LogCapture log;
    // The second Init replaces what the first one left, so 4 entries remain and not 31.
    list.Init(Prob());  // a short asset: all of it, with a warning
    EXPECT_EQ(list.LstShapeProb().size(), 4u);
    EXPECT_TRUE(log.Contains("4 shapes, 27 expected", engine::LogLevel::Warning));
}

// Normally stock is spent first, then coins if they cover the price, and a rewarded ad is the last
// resort. The guided game tries coins before stock. A finished game or a running rotation allows
// no payment at all, whatever the player owns.
TEST(SpawnerModel, ShufflePaymentTable) {
    struct Case {
        const char* what;
        ShuffleInputs in;
        ShufflePayment pay;
    };
    // The flags change places on the way: the lambda takes tutorial, over, lock, but ShuffleInputs
    // starts with over, lock, tutorial. The final 100 is the price.
    auto in = [](int coin, int stock, bool tutorial = false, bool over = false, bool lock = false) {
        return ShuffleInputs{over, lock, tutorial, coin, stock, 100};
    };
    // 99 coins are one short of the price and lead to the ad, while exactly 100 are enough. A
    // negative stock counts as none.
    for (const Case& k : {
             Case{"no stock, 99 coins", in(99, 0), ShufflePayment::RewardedAd},
             Case{"no stock, 100 coins", in(100, 0), ShufflePayment::Coins},
             Case{"negative stock, 500 coins", in(500, -1), ShufflePayment::Coins},
             Case{"stock 2", in(0, 2), ShufflePayment::Stock},
             Case{"stock and coins", in(1000, 1), ShufflePayment::Stock},
             Case{"game over", in(1000, 1, false, true), ShufflePayment::None},
             Case{"rotation running", in(1000, 1, false, false, true), ShufflePayment::None},
             Case{"guided game pays coins", in(100, 2, true), ShufflePayment::Coins},
             Case{"guided game never goes below zero coins", in(50, 2, true), ShufflePayment::Stock},
             Case{"guided game, nothing to pay with", in(50, 0, true), ShufflePayment::RewardedAd},
         }) {
        EXPECT_EQ(DecideShufflePayment(k.in), k.pay) << k.what;
    }
}

// Mode and look come from separate functions, and a button is only right when both agree on the
// same stock and coins. The price text is filled in just for the coin mode, which is also the one
// row without the ad icon.
TEST(SpawnerModel, BoosterButtonsTable) {
    struct Case {
        int stock, coin;
        BoosterButtonMode mode;
        bool showStock;
        const char* stockText;
        bool adIcon;
        const char* priceText;
    };
    for (const Case& k : {
             Case{2, 0, BoosterButtonMode::Stock, true, "x2", true, ""},
             Case{1, 500, BoosterButtonMode::Stock, true, "x1", true, ""},
             Case{0, 100, BoosterButtonMode::Coin, false, "", false, "100"},
             Case{0, 99, BoosterButtonMode::RewardAds, false, "", true, ""},
         }) {
        for (BoosterType type : {BoosterType::Rotate, BoosterType::Suffle}) {
            // Only the stock of the type under test is set, so each booster is checked against its
            // own count.
            BoosterWallet wallet;
            wallet.coin = k.coin;
            (type == BoosterType::Rotate ? wallet.rotateStock : wallet.shuffleStock) = k.stock;
            EXPECT_EQ(GetButtonModeByItemType(type, wallet), k.mode) << k.stock << "/" << k.coin;
        }
        // The price is passed in here, while GetButtonModeByItemType gets none from the caller.
        // The rows with 99 and 100 coins hold the two to the same limit.
        auto look = LookForBooster(k.stock, k.coin, 100);
        EXPECT_EQ(look.showStock, k.showStock);
        EXPECT_EQ(look.stockText, k.stockText);
        EXPECT_EQ(look.adIcon, k.adIcon);
        EXPECT_EQ(look.priceText, k.priceText);
    }
    BoosterWallet broke;
    // A value outside the enum is answered with Stock, although nothing has been put into the
    // wallet.
    EXPECT_EQ(GetButtonModeByItemType(static_cast<BoosterType>(7), broke), BoosterButtonMode::Stock);
}
