// The game's command-line flags. ParseOptions() turns argv into Options or
// into the text and exit code to end with (--help: 0, a bad flag or value: 2),
// so main() stays short and tests can feed it argv tables.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::optional<std::string> dataDir;
    std::optional<std::string> lang;
    std::optional<std::string> scene;
    std::optional<std::uint64_t> seed;
    std::string screenshot;  // empty: none
    int width = 1080;
    int height = 1920;
    int frames = -1;  // -1: until the window closes
    bool headless = false;
    bool verbose = false;
};

struct ParsedOptions {
    std::optional<Options> options;  // set when the game should run
    int exitCode = 0;                // when it should not: 0 after --help, 2 for a bad command line
    std::string out;                 // for stdout (the help text)
    std::string err;                 // for stderr (what was wrong, and a pointer to --help)
};

// The exit code of a bad command line.
inline constexpr int kUsageExitCode = 2;

// The languages --lang accepts.
const std::vector<std::string>& Languages();

// `sceneNames` are the scenes --scene accepts; --help lists them.
ParsedOptions ParseOptions(int argc, const char* const argv[], const std::vector<std::string>& sceneNames);
ParsedOptions ParseOptions(const std::vector<std::string>& args, const std::vector<std::string>& sceneNames);

// "WxH" with both sides in [100, 8192].
bool ParseSize(const std::string& text, int& width, int& height);

}  // namespace app
