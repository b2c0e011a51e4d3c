/*
 * Builds an ordered list of folders that may hold the assets and picks the first with a Data
 * folder inside. ThisRun gathers the inputs, Candidates orders them and Find tests them, so Find
 * can also be given a hand-made search. Path keeps the result for the rest of the run.
 */
#include "engine/base/AssetFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/base/Log.h"

// The source tree's assets, compiled in as the developers' fallback.
#ifndef TESSERA_ASSETS_DIR
#define TESSERA_ASSETS_DIR "assets"
#endif
// Where an install puts the assets, relative to the installed binary.
#ifndef TESSERA_INSTALLED_ASSETS_FROM_BIN
#define TESSERA_INSTALLED_ASSETS_FROM_BIN "../share/tessera/assets"
#endif

namespace engine {

namespace fs = std::filesystem;

bool AssetFolder::HoldsAssets(const fs::path& folder) {
    std::error_code ec;
    // An empty path is refused because appending Data to it would test the working directory. The
    // error_code overload turns a failed lookup into false instead of an exception.
    return !folder.empty() && fs::is_directory(folder / "Data", ec);
}

std::optional<fs::path> AssetFolder::ProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Where /proc is missing the read fails, and Candidates then leaves out both folders based on
    // the program.
    if (ec || exe.empty()) return std::nullopt;
    return exe.parent_path();
}

AssetFolder::Search AssetFolder::ThisRun() {
    Search search;
    if (const char* env = std::getenv("TESSERA_ASSETS"); env && *env) search.fromEnvironment = fs::path(env);
    search.programFolder = ProgramFolder();
    search.installedFromProgram = TESSERA_INSTALLED_ASSETS_FROM_BIN;
    search.builtIn = TESSERA_ASSETS_DIR;
    return search;
}

std::vector<fs::path> AssetFolder::Candidates(const Search& search) {
    std::vector<fs::path> out;
    if (search.fromEnvironment) out.push_back(*search.fromEnvironment);
    if (search.programFolder) {
        out.push_back(*search.programFolder / "assets");
        // Normalising works on the text alone: /usr/bin with ../share/tessera/assets becomes
        // /usr/share/tessera/assets.
        if (!search.installedFromProgram.empty())
            out.push_back((*search.programFolder / search.installedFromProgram).lexically_normal());
    }
    out.push_back(search.builtIn);
    return out;
}

fs::path AssetFolder::Find(const Search& search) {
    if (search.fromEnvironment && !HoldsAssets(*search.fromEnvironment))
        Log::Warning("TESSERA_ASSETS=" + search.fromEnvironment->string() +
                     " holds no assets (no Data folder); looking elsewhere");
    const std::vector<fs::path> candidates = Candidates(search);
    for (const fs::path& folder : candidates)
        if (HoldsAssets(folder)) return folder;
    std::string tried;
    for (const fs::path& folder : candidates) tried += (tried.empty() ? "" : ", ") + folder.string();
    Log::Error("No assets folder found (tried " + tried +
               "); set TESSERA_ASSETS to the game's assets folder");
    return search.builtIn;
}

const fs::path& AssetFolder::Path() {
    // Initialised once, even with several threads calling; a later change to TESSERA_ASSETS has no
    // effect.
    static const fs::path folder = Find(ThisRun());
    return folder;
}

}  // namespace engine
