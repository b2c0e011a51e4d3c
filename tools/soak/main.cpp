// tessera-soak: plays classic games headless through the real gameplay scene and checks that
// every game ends properly. Prints one summary line; exits non-zero when a game got stuck or a
// routine or callback failed.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/base/Log.h"
#include "tools/soak/ClassicSoak.h"
#include "tools/soak/LevelSoak.h"

namespace {

const char* kUsage =
    "Usage: tessera-soak [options]\n"
    "  --games N       classic games to play (default 10)\n"
    "  --seed S        seed of the game's and the bot's random sources (default 1)\n"
    "  --data-dir DIR  keep the saved progress in DIR (default: in memory)\n"
    "  --dt SECONDS    length of one frame (default 0.25; 0.5 with --levels)\n"
    "  --screenshot F  write a PNG of the last frame (the last game's end)\n"
    "  --levels        play every shipped level instead of classic games\n"
    "  --seeds K       games per level with --levels, counted in the share won (default 2)\n"
    "  --retries R     further games for a level none of those won (default 6)\n"
    "  --only NAME     with --levels: one mode or collection (EASY ... GOD, JOURNEY 0..2, DAILY)\n"
    "  --first N       with --levels: only the first N levels of each\n"
    "  --verbose       keep the game's log on the console\n"
    "  --help          this text\n";

}  // namespace

int main(int argc, char** argv) {
    soak::Options options;
    soak::LevelOptions levelOptions;
    bool levels = false;
    bool dtGiven = false;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::cerr << "tessera-soak: " << a << " needs a value\n" << kUsage;
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--games") {
            options.games = std::atoi(value());
            if (options.games < 1) {
                std::cerr << "tessera-soak: --games wants a positive number\n";
                return 2;
            }
        } else if (a == "--seed") {
            options.seed = std::strtoull(value(), nullptr, 10);
        } else if (a == "--data-dir") {
            options.dataDir = value();
        } else if (a == "--dt") {
            options.dt = std::strtof(value(), nullptr);
            dtGiven = true;
            if (!(options.dt > 0.f)) {
                std::cerr << "tessera-soak: --dt wants a positive number of seconds\n";
                return 2;
            }
        } else if (a == "--screenshot") {
            options.screenshot = value();
        } else if (a == "--levels") {
            levels = true;
        } else if (a == "--seeds") {
            levelOptions.seeds = std::atoi(value());
            if (levelOptions.seeds < 1) {
                std::cerr << "tessera-soak: --seeds wants a positive number\n";
                return 2;
            }
        } else if (a == "--retries") {
            levelOptions.retries = std::max(0, std::atoi(value()));
        } else if (a == "--only") {
            levelOptions.only = value();
        } else if (a == "--first") {
            levelOptions.levelLimit = std::atoi(value());
        } else if (a == "--verbose") {
            verbose = true;
        } else {
            std::cerr << "tessera-soak: unknown option " << a << "\n" << kUsage;
            return 2;
        }
    }
    if (!verbose) engine::Log::SetConsoleEnabled(false);

    const auto start = std::chrono::steady_clock::now();
    if (levels) {
        levelOptions.seed = options.seed;
        if (dtGiven) levelOptions.dt = options.dt;
        soak::LevelSoak levelRun(levelOptions);
        const soak::LevelSummary summary = levelRun.Run();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const auto& c : summary.collections) {
            std::cout << c.Line() << "\n";
            for (int level : c.unwinnableLevels)
                std::cerr << "tessera-soak: never won: " << c.name << " " << level << "\n";
        }
        std::cout << "exceptions=" << summary.exceptions << " stuck=" << summary.stuck << "\n";
        std::cerr << "tessera-soak: " << seconds << " s\n";
        for (const std::string& why : levelRun.StuckReports())
            std::cerr << "tessera-soak: stuck: " << why << "\n";
        if (!levelRun.FirstFailure().empty())
            std::cerr << "tessera-soak: first failure: " << levelRun.FirstFailure() << "\n";
        return summary.ok() ? 0 : 1;
    }
    soak::ClassicSoak run(options);
    const soak::Summary summary = run.Run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::cout << summary.Line() << "\n";
    std::cerr << "tessera-soak: " << seconds << " s\n";
    for (const std::string& why : run.StuckReports()) std::cerr << "tessera-soak: stuck: " << why << "\n";
    if (!run.FirstFailure().empty())
        std::cerr << "tessera-soak: first failure: " << run.FirstFailure() << "\n";
    return summary.ok() ? 0 : 1;
}
