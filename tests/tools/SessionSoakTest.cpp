// Whole play sessions through the real scenes and popups, with ads on and some displays failing:
// nothing gets stuck or fails, and every coin granted is in prefs.db at the end.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tools/soak/SessionSoak.h"

namespace {

TEST(SessionSoak, SessionsGoHomeGameAndBackWithEveryCoinSaved) {
    engine::Log::SetConsoleEnabled(false);
    soak::SessionOptions options;
    options.sessions = 6;
    options.seed = 5;
    soak::SessionSoak run(options);
    const soak::SessionSummary s = run.Run();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(s.sessions, 6);
    EXPECT_EQ(s.stuck, 0) << (run.StuckReports().empty() ? "" : run.StuckReports().front());
    EXPECT_EQ(s.exceptions, 0) << run.FirstFailure();
    EXPECT_GT(s.wins, 0);
    EXPECT_GT(s.games, s.sessions);  // some sessions went on to a next game or a replay
    EXPECT_GT(s.coinsGranted, 0);
    EXPECT_EQ(s.coinsGranted, s.coinsFound);
}

}  // namespace
