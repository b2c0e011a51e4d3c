// Whole play sessions through the real scenes and popups, with ads on and some displays failing:
// nothing gets stuck or fails, the shop's purchases through the scripted store move exactly the
// coins foreseen, every outcome's coins are in prefs.db as the rules pay them, and new players'
// guided first games end in the game, played through or skipped (and a replay from home's
// settings ends at home). A coin change paid twice is caught and named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "game/foundation/EventHub.h"
#include "tools/soak/SessionSoak.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(SessionSoak, SessionsShopPlayAndGoHomeWithEveryCoinSavedAndNewPlayersGuided) {
    engine::Log::SetConsoleEnabled(false);
    soak::SessionOptions options;
    options.sessions = 7;
    options.seed = 5;
    options.shopOneIn = 1;       // every returning session visits the shop first
    options.guidedSessions = 2;  // the first new player plays the lesson through, the second skips
    options.skipOneIn = 2;
    soak::SessionSoak run(options);
    const soak::SessionSummary s = run.Run();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(s.sessions, 7);
    EXPECT_EQ(s.stuck, 0) << (run.StuckReports().empty() ? "" : run.StuckReports().front());
    EXPECT_EQ(s.exceptions, 0) << run.FirstFailure();
    EXPECT_GT(s.wins, 0);
    EXPECT_GT(s.games, s.sessions);  // some sessions went on to a next game or a replay

    EXPECT_EQ(s.shop.visits, 5);
    EXPECT_EQ(s.shop.mismatches, 0) << s.shop.firstMismatch;
    EXPECT_GT(s.shop.paid, 0);
    EXPECT_GT(s.shop.cancelled + s.shop.failed, 0);
    EXPECT_GT(s.shop.coinsBought, 0);
    EXPECT_GT(s.coinsGranted, s.shop.coinsBought);  // the games paid too
    EXPECT_EQ(s.coinsGranted - s.coinsSpent, s.coinsFound) << s.Line();
    EXPECT_GT(s.ledgerChecks, s.games);  // every move is held to the rules, not just the run
    EXPECT_EQ(s.ledgerMismatches, 0) << (s.ledgerReports.empty() ? "" : s.ledgerReports.front());

    EXPECT_EQ(s.guided, 2);
    EXPECT_EQ(s.guidedFinished, 1);
    EXPECT_EQ(s.guidedSkipped, 1);
    EXPECT_EQ(s.guidedReplays, 1);  // the first new player replays it from home's settings
}

// A returning player with the daily mode open: sessions on a clock that crosses midnight and makes
// trips, stretches with no-ads, daily games from the calendar, journey levels, both boosters and
// restarts from the settings, every outcome held to the rules against the store.
TEST(SessionSoak, EveryKindOfGameOnAMovingClockIsHeldToTheRules) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessera-soak-kinds-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        auto store = engine::SqliteKeyValueStore::Open(folder / "prefs.db");
        ASSERT_TRUE(store);
        store->SetBool("UNLOCK_DAILY", true);
    }
    engine::Log::SetConsoleEnabled(false);
    soak::SessionOptions options;
    options.sessions = 14;
    options.seed = 3;
    options.dataDir = folder.string();
    options.guidedSessions = 0;
    options.shopOneIn = 0;
    options.restartOneIn = 2;
    options.rotateOneIn = 8;
    options.shuffleOneIn = 8;
    options.noAdsEvery = 4;
    options.tripEvery = 5;
    options.midnightEvery = 3;
    soak::SessionSoak run(options);
    const soak::SessionSummary s = run.Run();
    engine::Log::SetConsoleEnabled(true);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(s.stuck, 0) << (run.StuckReports().empty() ? "" : run.StuckReports().front());
    EXPECT_EQ(s.exceptions, 0) << run.FirstFailure();
    EXPECT_EQ(s.ledgerMismatches, 0) << Joined(s.ledgerReports);
    EXPECT_EQ(s.coinsGranted - s.coinsSpent, s.coinsFound) << s.Line();
    EXPECT_GT(s.dailyGames, 0) << s.Line();
    EXPECT_GT(s.journeyGames, 0) << s.Line();
    EXPECT_GT(s.restarts, 0) << s.Line();
    EXPECT_GT(s.shuffles, 0) << s.Line();
    EXPECT_GT(s.rotations, 0) << s.Line();
    EXPECT_GT(s.noAdsSessions, 0) << s.Line();
    EXPECT_GT(s.midnights, 0) << s.Line();
    EXPECT_GT(s.clockTrips, 1) << s.Line();
    EXPECT_GT(s.dailyRewards, 1) << s.Line();
}

// A game that pays a coin change twice (its event heard twice) balances against its own coin
// events; against the store and the rules it is caught, with the outcome named.
TEST(SessionSoak, ACoinChangePaidTwiceIsCaughtAndNamed) {
    engine::Log::SetConsoleEnabled(false);
    static bool again = false;
    const engine::EventToken twice = EventHub::AddListener(EventId::CoinChange, [](const std::any& arg) {
        if (again) return;
        again = true;
        EventHub::PushEvent(EventId::CoinChange, EventHub::Arg<int>(arg, EventId::CoinChange, 0));
        again = false;
    });
    soak::SessionOptions options;
    options.sessions = 2;
    options.seed = 11;
    options.guidedSessions = 0;
    options.shopOneIn = 0;
    options.restartOneIn = 0;
    options.shuffleOneIn = 3;  // shuffles often: the stock runs out, then the coins pay
    options.maxGamesPerSession = 1;
    soak::SessionSoak run(options);
    const soak::SessionSummary s = run.Run();
    EventHub::RemoveListener(EventId::CoinChange, twice);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(s.stuck, 0) << (run.StuckReports().empty() ? "" : run.StuckReports().front());
    EXPECT_FALSE(s.ok());
    EXPECT_GT(s.ledgerMismatches, 0) << s.Line();
    ASSERT_FALSE(s.ledgerReports.empty());
    // The shuffle paid with coins: the rules take its price once, the store shows it twice.
    bool named = false;
    for (const std::string& r : s.ledgerReports)
        named = named || (r.find("shuffle booster bought with coins -100") != std::string::npos &&
                          r.find("the store holds -200") != std::string::npos);
    EXPECT_TRUE(named) << s.ledgerReports.front();
}

}  // namespace
