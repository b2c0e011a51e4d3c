// tessera-soak: plays classic games headless through the real gameplay scene and checks that
// every game ends properly. Prints one summary line; exits non-zero when a game got stuck or a
// routine or callback failed, and 2 on a flag it cannot use.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/base/Log.h"
#include "tools/soak/ClassicSoak.h"
#include "tools/soak/LevelSoak.h"
#include "tools/soak/SessionSoak.h"

namespace {

// A frame longer than a minute would step over whole games; zero, NaN and infinity never advance.
const CLI::Validator kFrameLength(
    [](std::string& text) -> std::string {
        // Text that does not start with a number reads as 0 and is refused by the range test
        // below, while a number too large for a float reads as infinity and fails isfinite. So
        // "abc", "-1", "1e99" and "61" are refused, and "0.25" and "60" pass.
        const float seconds = std::strtof(text.c_str(), nullptr);
        if (!std::isfinite(seconds) || seconds <= 0.f || seconds > 60.f)
            return "wants a number of seconds above 0 and at most 60, not " + text;
        // An empty string is how a CLI11 validator accepts a value; any other text becomes the
        // reason it was refused.
        return {};
    },
    "SECONDS");

// A whole number of at least `least`, written in plain digits; "abc", "-1", "1.5" and values past
// the type's range are refused before the conversion could wrap or round them.
CLI::Validator WholeNumber(long long least) {
    return CLI::Validator(
        [least](std::string& text) -> std::string {
            const std::string want =
                "wants a whole number of at least " + std::to_string(least) + ", not " + text;
            // The length and digit tests must come before stoll, which throws on text without a
            // number or past its range. Eighteen digits reach at most 999999999999999999, which
            // fits a long long.
            if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
                return want;
            // The bound itself is accepted: with `least` 1 the text "0" is refused and "1" passes,
            // while with `least` 0 both pass.
            if (std::stoll(text) < least) return want;
            return {};
        },
        "N");
}

// Puts the given file into the data folder as its remote_config.json, as a player's would be.
bool PlaceRemoteConfig(const std::string& file, const std::string& dataDir) {
    std::error_code ec;
    // A folder that exists already is no error. The result is not tested here because copy_file
    // sets `ec` anew; if the folder could not be made, the copy into it fails and reports that.
    std::filesystem::create_directories(dataDir, ec);
    // Without overwrite_existing, a second run on the same folder would fail on the file the first
    // one left there.
    std::filesystem::copy_file(file, std::filesystem::path(dataDir) / "remote_config.json",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        std::cerr << "tessera-soak: can not copy " << file << " into " << dataDir << ": " << ec.message()
                  << "\n";
    return !ec;
}

}  // namespace

// Parses the flags, puts the remote config in place, sets up the log, then plays exactly one of
// three modes: sessions, levels or classic games. The mode's summary goes to stdout, timings and
// failure details to stderr. The exit code is 0 or 1 by the summary's ok(), and 2 when the run
// could not be set up.
int main(int argc, char** argv) {
    // Also receives the flags the modes share: --seed, --data-dir and --dt are parsed into it and
    // copied into the chosen mode's own options further down.
    soak::Options options;
    soak::LevelOptions levelOptions;
    soak::SessionOptions sessionOptions;
    // Zero means that --sessions was not given, since its check refuses anything below 1.
    int sessions = 0;
    bool levels = false;
    bool verbose = false;
    std::string remoteConfig;

    CLI::App app{"Plays the game headless through its real scenes and checks that every game ends properly.",
                 "tessera-soak"};
    app.add_option("--games", options.games, "classic games to play")
        ->check(WholeNumber(1))
        ->capture_default_str();
    app.add_option("--seed", options.seed, "seed of the game's and the bot's random sources")
        ->check(WholeNumber(0))
        ->capture_default_str();
    // The option is kept so that --remote-config can demand it: the file needs a named folder to
    // be copied into.
    auto* dataDir = app.add_option("--data-dir", options.dataDir,
                                   "the data folder the game runs on: saved progress, services.json, "
                                   "remote_config.json (default: a fresh one, progress in memory)");
    app.add_option("--remote-config", remoteConfig,
                   "copy FILE into the data folder as remote_config.json first")
        ->check(CLI::ExistingFile)
        ->needs(dataDir);
    // Kept to ask later whether the flag was given at all; the value alone can't tell a typed 0.25
    // from the default.
    auto* dt =
        app.add_option("--dt", options.dt, "length of one frame in seconds (default 0.25; 0.5 with --levels)")
            ->check(kFrameLength);
    app.add_option("--screenshot", options.screenshot, "write a PNG of the last frame (the last game's end)");
    app.add_option("--sessions", sessions,
                   "play N whole sessions instead, each a launch on a test clock: home (the shop at times), "
                   "a level, classic, daily or journey game, its popup, then next, replay or home, every "
                   "outcome's coins held against prefs.db; one in ten is a new player's, who plays the "
                   "guided first game first")
        ->check(WholeNumber(1));
    app.add_flag("--levels", levels, "play every shipped level instead of classic games");
    app.add_option("--seeds", levelOptions.seeds, "games per level with --levels, counted in the share won")
        ->check(WholeNumber(1))
        ->capture_default_str();
    app.add_option("--retries", levelOptions.retries, "further games for a level none of those won")
        ->check(WholeNumber(0))
        ->capture_default_str();
    app.add_option("--only", levelOptions.only,
                   "with --levels: one mode or collection (EASY ... GOD, JOURNEY 0..2, DAILY)");
    app.add_option("--first", levelOptions.levelLimit,
                   "with --levels: only the first N levels of each (0: all)")
        ->check(WholeNumber(0));
    app.add_flag("--verbose", verbose, "keep the game's log on the console");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError, but with the Success code, so --help
        // ends with 0. A refused flag such as "--games 0" ends with 2 instead of the library's own
        // code, which keeps it apart from the 1 of a failed run.
        const int rc = app.exit(e);  // prints the help, or the reason the flags were refused
        return e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success) ? rc : 2;
    }
    // Must happen before a run is constructed, so that the run finds the file in its folder from
    // the start.
    if (!remoteConfig.empty() && !PlaceRemoteConfig(remoteConfig, options.dataDir)) return 2;
    if (verbose)
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    else
        engine::Log::SetConsoleEnabled(false);

    // Real time, taken after parsing and copying, so the seconds printed cover building the run
    // and playing it.
    const auto start = std::chrono::steady_clock::now();
    // Tested before `levels`, so --sessions wins when both flags are given.
    if (sessions > 0) {
        sessionOptions.sessions = sessions;
        sessionOptions.seed = options.seed;
        sessionOptions.dataDir = options.dataDir;
        // Copied only when typed; otherwise the classic default in `options` would replace the
        // session mode's own frame length.
        if (dt->count() > 0) sessionOptions.dt = options.dt;
        soak::SessionSoak sessionRun(sessionOptions);
        const soak::SessionSummary summary = sessionRun.Run();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << summary.Line() << "\n";
        // The time differs from run to run, so it goes to stderr and leaves stdout to the summary.
        std::cerr << "tessera-soak: " << seconds << " s\n";
        for (const std::string& why : sessionRun.StuckReports())
            std::cerr << "tessera-soak: stuck: " << why << "\n";
        if (!sessionRun.FirstFailure().empty())
            std::cerr << "tessera-soak: first failure: " << sessionRun.FirstFailure() << "\n";
        for (const std::string& report : summary.ledgerReports)
            std::cerr << "tessera-soak: off the rules: " << report << "\n";
        // The list of reports can be shorter than the count: with 25 mismatches and 10 reports
        // this prints "and 15 more". The test also keeps the unsigned subtraction below from
        // wrapping.
        if (summary.ledgerMismatches > static_cast<int>(summary.ledgerReports.size()))
            std::cerr << "tessera-soak: and " << summary.ledgerMismatches - summary.ledgerReports.size()
                      << " more off the rules\n";
        if (!summary.CoinsAddUp())
            std::cerr << "tessera-soak: coins foreseen by the rules differ from the change of COIN in "
                         "prefs.db\n";
        if (!summary.shop.firstMismatch.empty())
            std::cerr << "tessera-soak: first purchase off its ledger: " << summary.shop.firstMismatch
                      << "\n";
        // The lines above only explain; ok() alone decides the exit code.
        return summary.ok() ? 0 : 1;
    }
    if (levels) {
        levelOptions.seed = options.seed;
        levelOptions.dataDir = options.dataDir;
        // Without --dt the levels keep their own 0.5 s frame; an unconditional copy would make it
        // 0.25.
        if (dt->count() > 0) levelOptions.dt = options.dt;
        soak::LevelSoak levelRun(levelOptions);
        const soak::LevelSummary summary = levelRun.Run();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Each collection gets its own line on stdout, and its levels that were never won are
        // named one by one on stderr.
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
    // Reached when neither other mode was chosen. It takes `options` whole, so the frame length
    // needs no test for whether --dt was typed.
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
