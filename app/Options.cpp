/*
 * Turns the command line into either a filled Options or the text and exit code to end with. The
 * parser checks the text of each restricted flag with a validator while it parses, and
 * ParseOptions converts that text only after the whole line has passed. ParseWhole and ParseSize
 * serve both stages, so a value that was accepted also converts. The overload taking a vector
 * builds an argv and hands it to the main one.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>

namespace app {
namespace {

// The separator goes in front of a name once `out` holds text, so {"en", "ru"} with ", " gives
// "en, ru" and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& names, const char* separator) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : separator) + n;
    return out;
}

// A whole decimal number in range, nothing before or after it ("3x", " 3", "+3" are not numbers).
template <typename Int>
bool ParseWhole(std::string_view text, Int& value) {
    // from_chars accepts a minus sign for signed types, so it is refused here for both kinds; the
    // empty test must come first because front() needs a character.
    if (text.empty() || text.front() == '-') return false;
    Int parsed{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // `ec` reports overflow or no digits, while `end` catches leftovers: "3x" parses as 3 but
    // stops at the x. `value` is written only after both tests, so a failure leaves the caller's
    // number alone.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

// A flag value that must be a whole number of at least `least` that fits in Int.
template <typename Int>
CLI::Validator WholeNumber(Int least, const char* what) {
    // CLI11 takes an empty string as acceptance and any other text as the error message. `what` is
    // kept as a bare pointer, so it must outlive the validator; the callers pass literals.
    return CLI::Validator(
        [least, what](std::string& value) -> std::string {
            Int n{};
            if (ParseWhole(value, n) && n >= least) return {};
            return "\"" + value + "\" is not " + what;
        },
        "", what);
}

// One of `names`; the message lists them all.
CLI::Validator OneOf(const std::vector<std::string>& names, const std::string& what) {
    // The list is copied into the lambda, so the validator does not depend on the caller's vector.
    // The match is exact, case included: "zh-tw" is refused.
    return CLI::Validator(
        [names, what](std::string& value) -> std::string {
            if (std::find(names.begin(), names.end(), value) != names.end()) return {};
            return "unknown " + what + " \"" + value + "\"; choose one of: " + Joined(names, ", ");
        },
        "", what);
}

}  // namespace

const std::vector<std::string>& Languages() {
    static const std::vector<std::string> languages = {"en", "ru", "ja", "de", "fr", "it", "zh-TW", "ko"};
    return languages;
}

// Splits at the first lowercase x, so "1080x1920x2" fails because "1920x2" is not a whole number.
// Width and height are written together or not at all.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseWhole(std::string_view(text).substr(0, x), w) ||
        !ParseWhole(std::string_view(text).substr(x + 1), h))
        return false;
    if (w < 100 || h < 100 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

ParsedOptions ParseOptions(int argc, const char* const argv[], const std::vector<std::string>& sceneNames) {
    Options o;
    // The parser holds references to these strings and fills them in parse(), so they must live as
    // long as `cli`. Numbers arrive as text so that the validators above decide what counts as
    // one.
    std::string dataDir, lang, scene, size, frames, seed;

    CLI::App cli("Tessera: a block-placement puzzle on a 10 x 10 board.", "tessera");
    cli.footer("Scenes: " + Joined(sceneNames, ", ") +
               "\nThe log shows warnings and errors; --verbose adds the info lines."
               "\nAssets are read from $TESSERA_ASSETS, else assets/ next to the program, else"
               "\n../share/tessera/assets from it (an installed copy).");
    auto* dataDirOpt = cli.add_option("--data-dir", dataDir,
                                      "Folder for saved progress (default $TESSERA_DATA_DIR, else "
                                      "$XDG_DATA_HOME/tessera, else ~/.local/share/tessera)")
                           ->type_name("DIR");
    auto* langOpt =
        cli.add_option("--lang", lang,
                       "Language: " + Joined(Languages(), ", ") + " (default: the system's locale)")
            ->type_name("CODE")
            ->check(OneOf(Languages(), "language"));
    cli.add_option("--size", size, "Screen size in pixels, e.g. 1080x1920 (phone) or 1536x2048 (tablet)")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                int w = 0, h = 0;
                if (ParseSize(value, w, h)) return {};
                return "\"" + value + "\" is not a size: want WxH, both from 100 to 8192, e.g. 1080x1920";
            },
            "", "size"));
    // Headless, screenshot and verbose need no check and are bound straight to `o`.
    cli.add_flag("--headless", o.headless, "No window and no audio device; a fixed step of 1/60 s per frame");
    cli.add_option("--frames", frames, "Run N frames (N >= 1), then exit 0")
        ->type_name("N")
        ->check(WholeNumber<int>(1, "a whole number of frames, at least 1"));
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame")->type_name("FILE");
    cli.add_option("--seed", seed, "Seed of the game's random source, from 0 to 18446744073709551615")
        ->type_name("N")
        ->check(WholeNumber<std::uint64_t>(0, "a seed (a whole number from 0 to 18446744073709551615)"));
    auto* sceneOpt = cli.add_option("--scene", scene,
                                    "Scene to open first: " + Joined(sceneNames, ", ") +
                                        " (default: Loading, or Loading_Tablet for a wide screen)")
                         ->type_name("NAME")
                         ->check(OneOf(sceneNames, "scene"));
    cli.add_flag("--verbose", o.verbose, "Show the info lines of the log too");

    ParsedOptions result;
    try {
        // CallForHelp derives from ParseError, so its handler has to stand first or --help would
        // end as a usage error. Both handlers leave `options` unset, which tells the caller not to
        // run.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.out = cli.help();
        result.exitCode = 0;
        return result;
    } catch (const CLI::ParseError& e) {
        result.err = std::string("tessera: ") + e.what() + "\nRun tessera --help for the flags.\n";
        result.exitCode = kUsageExitCode;
        return result;
    }
    // count() tells a flag that was given from one left out, so an absent flag stays nullopt and
    // the caller can apply its own default.
    if (dataDirOpt->count()) o.dataDir = dataDir;
    if (langOpt->count()) o.lang = lang;
    if (sceneOpt->count()) o.scene = scene;
    // The validators above have accepted these already.
    if (!seed.empty()) {
        std::uint64_t n = 0;
        ParseWhole(seed, n);
        o.seed = n;
    }
    // Without --frames or --size the defaults in Options stand: -1 frames and 1080 x 1920.
    if (!frames.empty()) ParseWhole(frames, o.frames);
    if (!size.empty()) ParseSize(size, o.width, o.height);
    result.options = o;
    return result;
}

ParsedOptions ParseOptions(const std::vector<std::string>& args, const std::vector<std::string>& sceneNames) {
    std::vector<const char*> argv;
    // Parsing starts after argv[0], so a program name fills that place: {"--seed", "7"} becomes an
    // argc of 3. The other pointers borrow from `args`, which outlives the call.
    argv.push_back("tessera");
    for (const std::string& a : args) argv.push_back(a.c_str());
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), sceneNames);
}

}  // namespace app
