// A booster bought with coins, killed with SIGKILL between the stock and the price: the next start
// finds both saved or neither, so a kill never gives a booster away (nor takes coins for nothing).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "game/foundation/DBController.h"
#include "game/foundation/EventHub.h"
#include "game/foundation/model/GameState.h"
#include "game/ui/ShopController.h"
#include "tests/engine/store/ChildProcess.h"
#include "tests/game/foundation/KillTrapStore.h"

namespace {

namespace fs = std::filesystem;

// One place of purchase combined with one write to be stopped at.
struct BoosterKill {
    const char* name;
    bool inGame;      // bought from a game: the play screen takes the price
    const char* key;  // the write the game is killed at
};

class ShopBoosterKill : public ::testing::TestWithParam<BoosterKill> {};

TEST_P(ShopBoosterKill, TheNextStartFindsTheBoosterAndItsPriceOrNeither) {
    const BoosterKill& c = GetParam();
    // mkdtemp writes the final name over the X's, so it needs the string's own writable buffer.
    std::string tmpl = (fs::temp_directory_path() / "tessera-boosterkill-XXXXXX").string();
    const fs::path dir = mkdtemp(tmpl.data());
    // With the price of 200 and the amount of 3, a finished purchase turns 500 coins and 1 shuffle
    // into 300 and 4.
    const DataItemShop booster{1, ShopItemType::Shuffer, 200, 3};
    // The child never returns into the test runner: it leaves through _exit or waits to be killed.
    const store_test::ChildProcess child = store_test::ForkChild([&](int toParent) {
        auto sqlite = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
        if (!sqlite) _exit(2);
        store_test::KillTrapStore trap(*sqlite, toParent);
        engine::Harness h;
        // Put in place before the DBController is created, so that the game's saves go through the
        // trap.
        engine::PlayerPrefs::SetStore(&trap);
        GameState::Reset();
        EventHub::Clear();
        DBController& db = engine::GameObject::Create("Data").AddComponent<DBController>();
        ShopController& shop = engine::GameObject::Create("Shop").AddComponent<ShopController>();
        h.Step();
        db.COIN = 500;
        db.SUFFLE_STOCK = 1;
        if (c.inGame) {
            // With this scene set the shop only announces the price, so without the listener below
            // no coins would be taken.
            GameState::currentScene = SceneKind::GamePlay;
            // The play screen's part: it takes the price from the saved balance.
            EventHub::AddListener(EventId::CoinChange, [&db](const std::any& arg) {
                db.ChangeCoins(EventHub::Arg<int>(arg, EventId::CoinChange, 0), "Test HUD");
            });
        }
        // Armed only after the starting values are set, because they use the same keys and would
        // spring the trap too early.
        trap.Arm(c.key, 1);
        if (!shop.BuyBooster(booster)) _exit(3);
        // Reached only if the purchase ran to its end without being stopped; the parent treats
        // this byte as a failure.
        const char none = 'n';
        if (write(toParent, &none, 1) != 1) _exit(4);
        for (;;) pause();
    });
    ASSERT_GE(child.pid, 0);
    char stopped = 0;
    // Blocks until the child reports. If the child exits early the pipe closes, read returns 0,
    // and the status printed below tells which _exit it was.
    const bool got = read(child.fromChild, &stopped, 1) == 1;
    const int status = store_test::KillChild(child);
    ASSERT_TRUE(got) << "the child stopped with " << status;
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_NE(stopped, 'n') << "the purchase never wrote " << c.key;

    // Opened after the child is dead, so only what reached the file counts.
    auto store = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
    ASSERT_NE(store, nullptr);
    DataStore db(*store);
    db.RunStartUp();
    // A mix fails both tests: 500 coins with 4 shuffles is a free booster, 300 with 1 is a price
    // paid for nothing.
    const bool neither = db.COIN.Get() == 500 && db.SUFFLE_STOCK.Get() == 1;
    const bool both = db.COIN.Get() == 300 && db.SUFFLE_STOCK.Get() == 4;
    EXPECT_TRUE(neither || both) << "coin " << db.COIN.Get() << ", shuffles " << db.SUFFLE_STOCK.Get();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// Both writes are tried in both places, because the price is taken by different code at home and
// in a game.
INSTANTIATE_TEST_SUITE_P(Places, ShopBoosterKill,
                         ::testing::Values(BoosterKill{"HomeAtThePrice", false, "COIN"},
                                           BoosterKill{"HomeAtTheStock", false, "SUFFLE_STOCK"},
                                           BoosterKill{"GameAtThePrice", true, "COIN"},
                                           BoosterKill{"GameAtTheStock", true, "SUFFLE_STOCK"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
