// The saved key-value store on disk: one SQLite file with one table
//   prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)
// in WAL mode. Each write is its own transaction and is committed before the
// setter returns, so killing the process never loses an acknowledged write.
// The log is folded back into the file by a WalCheckpointer on its own thread
// (and by Flush at pause and quit), never by the write itself.
#pragma once
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/store/KeyValueStore.h"
#include "engine/store/WalCheckpointer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class MemoryKeyValueStore;

struct SqliteStoreOptions {
    // Read the file and play on its values in memory without writing to it. Chosen by itself when
    // the file or its folder cannot be written.
    bool readOnly = false;
    WalCheckpointer::Options checkpoints;
};

class SqliteKeyValueStore : public KeyValueStore {
public:
    // Opens (creating) the file and checks it; nullptr, with the reason in the log, if unusable.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file,
                                                     const WalCheckpointer::Options& checkpoints = {});

    // Opens the file for the game:
    // - a FIFO, folder or device in place of the file or one of its log files is never opened: it
    //   is renamed to "<name>.corrupt-<UTC timestamp>" and the store goes on without it;
    // - a damaged file (an empty file beside a log that holds writes counts as one) is renamed to
    //   "<name>.corrupt-<UTC timestamp>" with its log (kept for inspection) and a fresh one is
    //   started beside it, holding every entry of the damaged file and its log that still reads:
    //   what SQLite reads, and where it gives up, the rows read from the pages themselves
    //   (PageSalvage.h);
    // - a file that cannot be written (read-only file or folder) is read into a memory store, so the
    //   game plays on the saved values and the log says once that nothing will be saved;
    // - if even that fails, the game goes on with an empty memory store.
    static std::unique_ptr<KeyValueStore> OpenOrRecover(const std::filesystem::path& file,
                                                        const SqliteStoreOptions& options = {});

    // Reads every entry that still reads (and fits its kind) into a memory store, without writing to
    // the file or beside it; nullptr, logged, when the file cannot be read at all.
    static std::unique_ptr<MemoryKeyValueStore> ReadIntoMemory(const std::filesystem::path& file);

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool Put(const std::string& key, const StoredValue& value) override;
    std::optional<StoredValue> Find(const std::string& key) override;
    bool HasKey(const std::string& key) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    std::vector<std::string> Keys() override;
    // Folds the whole write-ahead log into the file and empties it, on the calling thread (at pause
    // and quit, when the writer is idle).
    bool Flush() override;
    // A batch is one SQLite transaction on the writer's connection; a kill before its commit leaves
    // the file as it was at BeginBatch.
    bool BeginBatch() override;
    bool CommitBatch() override;
    void RollbackBatch() override;
    bool InBatch() const override;

    const std::filesystem::path& File() const { return file_; }
    // The background checkpointer; nullptr when its connection could not be opened, in which case the
    // writer checkpoints on its own as SQLite does by default.
    WalCheckpointer* Checkpointer() const { return checkpointer_.get(); }

private:
    struct OpenResult;
    static OpenResult OpenFile(const std::filesystem::path& file,
                               const WalCheckpointer::Options& checkpoints);
    SqliteKeyValueStore(sqlite3* db, std::filesystem::path file);
    bool Prepare();
    // Writes the entries in one transaction.
    bool PutAll(const std::vector<std::pair<std::string, StoredValue>>& entries);

    // The game uses the store from the main thread; the lock keeps a stray
    // call from another thread from interleaving with a prepared statement.
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* find_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    bool inBatch_ = false;
    // A write of the open batch failed: its commit must not save the others.
    bool batchFailed_ = false;
};

}  // namespace engine
