#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tools/soak/ClassicSoak.h"

namespace {

// The games log every tray; the console stays quiet while they run.
struct QuietConsole {
    QuietConsole() { engine::Log::SetConsoleEnabled(false); }
    ~QuietConsole() { engine::Log::SetConsoleEnabled(true); }
};

}  // namespace

// Classic games through the real gameplay scene, each to its fail popup and on through the
// popup's play-again button.
TEST(ClassicSoak, PlaysClassicGamesToTheirEnd) {
    QuietConsole quiet;
    soak::Options options;
    options.games = 3;
    options.seed = 11;
    soak::ClassicSoak run(options);
    const soak::Summary summary = run.Run();

    EXPECT_EQ(summary.games, 3);
    EXPECT_EQ(summary.lost, 3);
    EXPECT_EQ(summary.stuck, 0) << (run.StuckReports().empty() ? "" : run.StuckReports().front());
    EXPECT_EQ(summary.exceptions, 0) << run.FirstFailure();
    EXPECT_GT(summary.moves, 3 * 5);
    EXPECT_GT(summary.meanScore, 0.0);
}

TEST(ClassicSoak, TheSameSeedPlaysTheSameGames) {
    QuietConsole quiet;
    soak::Options options;
    options.games = 2;
    options.seed = 5;
    const soak::Summary a = soak::ClassicSoak(options).Run();
    const soak::Summary b = soak::ClassicSoak(options).Run();
    EXPECT_EQ(a.Line(), b.Line());
}
