// Where the shipped assets (shapes, difficulty tables, level layouts, the
// example service settings) are found at run time.
//
// The folder is looked up, in this order, as:
//   1. $TESSERA_ASSETS, when set (an explicit choice wins);
//   2. <folder of the program>/assets (a build or unpacked tree);
//   3. <folder of the program>/../share/tessera/assets (an installed prefix);
//   4. the source tree's assets folder compiled into the build (developers).
// The first of these that holds a Data folder is used; when none does, the
// last is used and an error is logged, so the missing files show up by name.
#pragma once
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

class AssetFolder {
public:
    struct Search {
        std::optional<std::filesystem::path> fromEnvironment;  // $TESSERA_ASSETS
        std::optional<std::filesystem::path> programFolder;    // folder of the running binary
        std::filesystem::path installedFromProgram;            // e.g. ../share/tessera/assets
        std::filesystem::path builtIn;                         // the source tree's assets
    };

    // The assets folder of this run, looked up on the first call.
    static const std::filesystem::path& Path();

    // The search of this run: the environment, the running binary and the build's paths.
    static Search ThisRun();
    // The places tried, in order.
    static std::vector<std::filesystem::path> Candidates(const Search& search);
    // The first candidate that holds assets, else the built-in path (logged).
    static std::filesystem::path Find(const Search& search);
    // True when the folder holds the game's data (a Data folder).
    static bool HoldsAssets(const std::filesystem::path& folder);
    // The folder of the running binary, when the system tells it.
    static std::optional<std::filesystem::path> ProgramFolder();
};

}  // namespace engine
