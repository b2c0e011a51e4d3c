/*
 * Checks what the shuffle button shows and which mode it reports for a given stock and coin
 * balance. Each table row writes both values to the database, calls SetReSpawnOutOfMoney on
 * hand-built UI fields and reads back visibility, texts, icon and mode. A separate test pays a
 * shuffle from stock and expects the label to follow.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/board/PlaceRig.h"

using placetest::PlaceRig;

namespace {

struct ButtonCase {
    int stock;
    int coin;
    bool stockShown;
    const char* stockText;
    const char* priceText;
    const char* icon;
};

class ShuffleButton : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ShuffleButton, ShowsStockPriceOrTheAdOffer) {
    const ButtonCase& c = GetParam();
    PlaceRig t;
    SpawnUI& ui = *t.spawner->GetSpawnUI();
    engine::GameObject& priceField = engine::GameObject::Create("Price");
    engine::GameObject& stockField = engine::GameObject::Create("Stock");
    ui.gobjGemSuffleField = &priceField;
    ui.gobjStockSuffleField = &stockField;
    ui.imgGemReSpawn = &priceField.AddComponent<engine::Image>();
    ui.txtGemReSpawn = &engine::GameObject::Create("PriceText").AddComponent<engine::Text>();
    ui.txtStockReSpawn = &engine::GameObject::Create("StockText").AddComponent<engine::Text>();
    // The dash is a marker: rows without stock expect it back, which proves that the stock text is
    // left alone while its field is hidden.
    ui.txtStockReSpawn->SetText("-");
    ui.txtGemReSpawn->SetText("-");
    t.db->SUFFLE_STOCK = c.stock;
    t.db->COIN = c.coin;
    ui.SetReSpawnOutOfMoney();

    EXPECT_EQ(stockField.activeSelf(), c.stockShown);
    EXPECT_EQ(priceField.activeSelf(), !c.stockShown);
    EXPECT_EQ(ui.txtStockReSpawn->GetText(), c.stockText);
    EXPECT_EQ(ui.txtGemReSpawn->GetText(), c.priceText);
    EXPECT_EQ(ui.imgGemReSpawn->spriteName(), c.icon);
    // Stock is asked first, then coins: 2 in stock gives Stock even with 0 coins, 100 coins give
    // Coin and 99 give RewardAds.
    EXPECT_EQ(ui.GetButtonModeByItemType(BoosterType::Suffle),
              c.stock > 0 ? BoosterButtonMode::Stock
                          : (c.coin < 100 ? BoosterButtonMode::RewardAds : BoosterButtonMode::Coin));
}

// With stock the price part keeps the watch-ad look behind it.
INSTANTIATE_TEST_SUITE_P(Wallets, ShuffleButton,
                         ::testing::Values(ButtonCase{2, 0, true, "x2", "Watch ad", "icon_video"},
                                           ButtonCase{0, 100, false, "-", "100", "coin"},
                                           ButtonCase{0, 99, false, "-", "Watch ad", "icon_video"}));

TEST(SpawnerController, AShuffleFromStockShowsTheStockLeft) {
    PlaceRig t;
    SpawnUI& ui = *t.spawner->GetSpawnUI();
    ui.txtStockReSpawn = &engine::GameObject::Create("StockText").AddComponent<engine::Text>();
    t.db->SUFFLE_STOCK = 2;
    t.DealOnly(0, "S_1_0");
    // The shuffle takes one of the two in stock, and the label must read x1 without a further
    // refresh call from the test.
    t.spawner->ReSpawnByGem();
    EXPECT_EQ(ui.txtStockReSpawn->GetText(), "x1");
}

}  // namespace
