/*
 * Works out the folder for saved files from a process-wide override, then environment variables,
 * then the working directory. Nothing is cached: each lookup applies the rules afresh, so the
 * command line has to be parsed before the first lookup for its folder to count from the start.
 * The override is read and written under one mutex.
 */
#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::optional<fs::path>& Override() {
    static std::optional<fs::path> folder;
    return folder;
}

std::optional<fs::path> Env(const char* name) {
    const char* v = std::getenv(name);
    // Set but empty counts as unset, so the next rule gets its turn.
    if (!v || !*v) return std::nullopt;
    return fs::path(v);
}

}  // namespace

void DataFolder::SetOverride(std::optional<fs::path> folder) {
    std::lock_guard lock(Mutex());
    Override() = std::move(folder);
}

bool DataFolder::ParseArgs(int argc, const char* const* argv) {
    static constexpr std::string_view kFlag = "--data-dir";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // The first match ends the scan. A flag that is the last argument has no value to take and
        // leaves the override alone.
        if (arg == kFlag && i + 1 < argc) {
            SetOverride(fs::path(argv[i + 1]));
            return true;
        }
        // At least one character must follow the '=': "--data-dir=/a" sets "/a", while
        // "--data-dir=" is passed over.
        if (arg.size() > kFlag.size() + 1 && arg.substr(0, kFlag.size()) == kFlag &&
            arg[kFlag.size()] == '=') {
            SetOverride(fs::path(arg.substr(kFlag.size() + 1)));
            return true;
        }
    }
    return false;
}

fs::path DataFolder::Resolve() {
    {
        std::lock_guard lock(Mutex());
        // The copy to return is made while the lock is still held.
        if (Override()) return *Override();
    }
    if (auto dir = Env("TESSERA_DATA_DIR")) return *dir;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (auto xdg = Env("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / "tessera";
    if (auto home = Env("HOME")) return *home / ".local" / "share" / "tessera";
    return fs::current_path() / "tessera-data";
}

fs::path DataFolder::Path() {
    fs::path dir = Resolve();
    std::error_code ec;
    // The error_code form reports failure without throwing; a folder that already exists is not an
    // error.
    fs::create_directories(dir, ec);
    if (ec) Log::Error("Cannot create the data folder " + dir.string() + ": " + ec.message());
    return dir;
}

}  // namespace engine
