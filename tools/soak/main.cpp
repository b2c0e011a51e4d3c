// tessera-soak: plays classic games headless through the real gameplay scene and checks that
// every game ends properly. Prints one summary line; exits non-zero when a game got stuck or a
// routine or callback failed.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/base/Log.h"
#include "tools/soak/ClassicSoak.h"

namespace {

const char* kUsage =
    "Usage: tessera-soak [options]\n"
    "  --games N       classic games to play (default 10)\n"
    "  --seed S        seed of the game's and the bot's random sources (default 1)\n"
    "  --data-dir DIR  keep the saved progress in DIR (default: in memory)\n"
    "  --dt SECONDS    length of one frame (default 0.25)\n"
    "  --screenshot F  write a PNG of the last frame (the last game's end)\n"
    "  --verbose       keep the game's log on the console\n"
    "  --help          this text\n";

}  // namespace

int main(int argc, char** argv) {
    soak::Options options;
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
            if (!(options.dt > 0.f)) {
                std::cerr << "tessera-soak: --dt wants a positive number of seconds\n";
                return 2;
            }
        } else if (a == "--screenshot") {
            options.screenshot = value();
        } else if (a == "--verbose") {
            verbose = true;
        } else {
            std::cerr << "tessera-soak: unknown option " << a << "\n" << kUsage;
            return 2;
        }
    }
    if (!verbose) engine::Log::SetConsoleEnabled(false);

    const auto start = std::chrono::steady_clock::now();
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
