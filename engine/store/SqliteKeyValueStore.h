// The saved key-value store on disk: one SQLite file with one table
//   prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)
// in WAL mode. Each write is its own transaction and is committed before the
// setter returns, so killing the process never loses an acknowledged write.
#pragma once
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteKeyValueStore : public KeyValueStore {
public:
    // Opens (creating) the file and checks it; nullptr, with the reason in the log, if unusable.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file);

    // Opens the file; a file that cannot be opened or is damaged is renamed to
    // "<name>.corrupt-<UTC timestamp>" (kept for inspection) and a fresh one is
    // started beside it. If even that fails, the game goes on with a memory store.
    static std::unique_ptr<KeyValueStore> OpenOrRecover(const std::filesystem::path& file);

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool Put(const std::string& key, const StoredValue& value) override;
    std::optional<StoredValue> Find(const std::string& key) override;
    bool HasKey(const std::string& key) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    std::vector<std::string> Keys() override;

    const std::filesystem::path& File() const { return file_; }

private:
    struct OpenResult;
    static OpenResult OpenFile(const std::filesystem::path& file);
    SqliteKeyValueStore(sqlite3* db, std::filesystem::path file);
    bool Prepare();

    // The game uses the store from the main thread; the lock keeps a stray
    // call from another thread from interleaving with a prepared statement.
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* find_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
};

}  // namespace engine
