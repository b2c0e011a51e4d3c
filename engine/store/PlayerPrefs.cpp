#include "engine/store/PlayerPrefs.h"

#include "engine/base/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/SqliteKeyValueStore.h"

namespace engine {
namespace {

struct PrefsState {
    // The log must outlive the store this state closes at exit, so it is made first.
    PrefsState() { Log::IsEnabled(); }
    KeyValueStore* current = nullptr;
    std::unique_ptr<KeyValueStore> owned;  // the store OpenDefault made
    MemoryKeyValueStore fallback;
    bool warned = false;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

}  // namespace

void PlayerPrefs::SetStore(KeyValueStore* store) {
    auto& s = State();
    s.current = store;
    if (store != s.owned.get()) s.owned.reset();
}

void PlayerPrefs::OpenDefault(const std::filesystem::path& folder) {
    auto& s = State();
    const std::filesystem::path dir = folder.empty() ? DataFolder::Path() : folder;
    s.current = nullptr;
    s.owned = SqliteKeyValueStore::OpenOrRecover(dir / "prefs.db");
    s.current = s.owned.get();
    Log::Info("Saved data: " + (dir / "prefs.db").string());
}

void PlayerPrefs::Save() {
    // Nothing installed means nothing on disk: no need for the first-use warning here.
    if (KeyValueStore* store = State().current) store->Flush();
}

KeyValueStore& PlayerPrefs::Store() {
    auto& s = State();
    if (s.current) return *s.current;
    if (!s.warned) {
        s.warned = true;
        Log::Warning("PlayerPrefs: no store installed, keeping values in memory only");
    }
    return s.fallback;
}

}  // namespace engine
