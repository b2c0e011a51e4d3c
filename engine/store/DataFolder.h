// The folder the game keeps its saved files in (prefs.db and the local
// services' files): the --data-dir flag, else $TESSERA_DATA_DIR, else
// $XDG_DATA_HOME/tessera, else ~/.local/share/tessera.
#pragma once
#include <filesystem>
#include <optional>

namespace engine {

class DataFolder {
public:
    // The folder from the rules above, created if missing (a failure is logged and the path still returned).
    static std::filesystem::path Path();
    // The value of --data-dir (nullopt clears it).
    static void SetOverride(std::optional<std::filesystem::path> folder);
    // Picks "--data-dir <dir>" or "--data-dir=<dir>" out of the command line; true when found.
    static bool ParseArgs(int argc, const char* const* argv);
    // The folder the rules give, without creating it.
    static std::filesystem::path Resolve();
};

}  // namespace engine
