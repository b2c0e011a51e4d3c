#include "engine/store/SqliteKeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/RegularFile.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/PageSalvage.h"
#include "engine/store/SavedRows.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Why an open failed decides what happens to the file: a damaged file is set
// aside, but a file that is merely busy, unreadable or read-only is left untouched.
enum class OpenFailure { None, Damaged, Unavailable };

// The log beyond this size is cut back when it starts over, so a burst of writes does not leave a
// large file behind for the rest of the run; Flush empties it at pause and quit.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=4194304";

// The page size of the store's file (see UseSmallPages).
constexpr int kPageBytes = 1024;
constexpr const char* kPageSize = "PRAGMA page_size=1024";

int PageSize(sqlite3* db) {
    sqlite3_stmt* query = nullptr;
    int size = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW)
        size = sqlite3_column_int(query, 0);
    sqlite3_finalize(query);
    return size;
}

// A file made by an earlier version has 4 KB pages; it is rebuilt once with small ones. The page
// size of a log-mode file cannot change, so the file leaves log mode (folding its log in), is
// rebuilt by VACUUM, which is atomic, and goes back to log mode when the store is opened. A failure
// leaves the file as it was, which works as well, only with larger writes.
void UseSmallPages(sqlite3* db, const fs::path& file) {
    const int size = PageSize(db);
    if (size == kPageBytes || size == 0) return;
    char* err = nullptr;
    const int code =
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA page_size=1024; VACUUM", nullptr, nullptr, &err);
    if (code != SQLITE_OK || PageSize(db) != kPageBytes)
        Log::Warning("Saved store " + file.string() + " keeps its " + std::to_string(size) +
                     "-byte pages: " + (err ? err : sqlite3_errstr(code)));
    sqlite3_free(err);
}

// SQLite keeps memory statistics by default, behind one mutex that every allocation of every
// connection takes: the checkpointer's thread then holds up the game's writes. The store reads no
// statistics. The setting only takes before SQLite's first use; later it is refused and harmless.
void TurnOffMemoryStatistics() {
    static const int code = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)code;
}

OpenFailure Classify(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
        case SQLITE_ERROR:  // e.g. a prefs table with other columns
            return OpenFailure::Damaged;
        default:
            return OpenFailure::Unavailable;
    }
}

// "prefs.db.corrupt-20261230T062300Z", with a counter if that name is taken.
fs::path CorruptName(const fs::path& file) {
    const DateTime now = Clock::UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    fs::path base = file;
    base += ".corrupt-";
    base += stamp;
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(candidate, ec); ++n) {
        candidate = base;
        candidate += "-";
        candidate += std::to_string(n);
    }
    return candidate;
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

// The store's file and its log files, any of which SQLite opens.
constexpr const char* kStoreFileSuffixes[] = {"", "-wal", "-shm"};

// Why the file or one of its log files cannot be opened without waiting: one of them is there but
// is not a regular file (SQLite would wait forever on a FIFO). Empty when all are files or missing.
std::string StrangeFile(const fs::path& file) {
    for (const char* suffix : kStoreFileSuffixes) {
        const fs::path p = WithSuffix(file, suffix);
        std::string what;
        if (KindOfFile(p, &what) == FileKind::NotRegular)
            return p.string() + " is " + what + ", not a regular file";
    }
    return {};
}

// Closes a connection without folding its log into the file: a file that failed its checks is
// kept exactly as it was found.
void CloseUntouched(sqlite3* db) {
    if (!db) return;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
}

// SQLite would create a file that is missing, but a file that exists must be writable, and so must
// its folder (the log and its index are made beside it). Root passes these checks, and can write.
bool Writable(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    return ::access(file.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
}

std::string FileUri(const fs::path& file, bool immutable) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    uri += immutable ? "?mode=ro&immutable=1" : "?mode=ro";
    return uri;
}

// Opens a file for reading only and checks that it reads; nullptr, with the reason and SQLite's
// code, when it does not.
sqlite3* OpenReadable(const fs::path& file, bool immutable, std::string& reason, int& code) {
    sqlite3* db = nullptr;
    code = sqlite3_open_v2(FileUri(file, immutable).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                           nullptr);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        // A file cut off before the size its header gives is otherwise refused whole; with this it is
        // read as far as it goes. The connection only reads.
        sqlite3_db_config(db, SQLITE_DBCONFIG_WRITABLE_SCHEMA, 1, nullptr);
        sqlite3_stmt* probe = nullptr;
        code = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(probe);
        sqlite3_finalize(probe);
        if (code == SQLITE_ROW) return db;
    }
    reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close_v2(db);
    return nullptr;
}

// A copy of the file and its log in a fresh temporary folder; empty when they cannot be copied.
fs::path CopyForReading(const fs::path& file) {
    static std::atomic<int> serial{0};
    std::error_code ec;
    const fs::path dir = fs::temp_directory_path(ec) / ("tessera-read-" + std::to_string(::getpid()) + "-" +
                                                        std::to_string(serial.fetch_add(1)));
    fs::remove_all(dir, ec);
    if (!fs::create_directories(dir, ec)) return {};
    const fs::path copy = dir / file.filename();
    fs::path wal = file, walCopy = copy;
    wal += "-wal";
    walCopy += "-wal";
    if (!fs::copy_file(file, copy, ec) || !fs::copy_file(wal, walCopy, ec)) {
        fs::remove_all(dir, ec);
        return {};
    }
    // Copies keep the originals' permissions; the reading connection makes its index beside them.
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, ec);
    fs::permissions(walCopy, fs::perms::owner_read | fs::perms::owner_write, ec);
    return copy;
}

// Opens the file for reading only; writes nothing to the file or beside it. A log-mode file whose
// log cannot be read in place (a folder that cannot be written holds no index for the log, or
// another copy of the game holds the file) is read from a copy of the file and its log, which
// goes to `scratch` to be removed after use. Failing that, the file is read as it lies, which is
// complete unless a log was left beside it.
sqlite3* OpenForReading(const fs::path& file, std::string& reason, fs::path& scratch) {
    if (reason = StrangeFile(file); !reason.empty()) return nullptr;
    int code = SQLITE_OK;
    if (sqlite3* db = OpenReadable(file, false, reason, code)) return db;
    const int primary = code & 0xff;
    // Only a missing index file or a busy file is worth another try; damage reads no better as it lies.
    if (primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY && primary != SQLITE_BUSY) return nullptr;
    fs::path wal = file;
    wal += "-wal";
    std::error_code ec;
    const bool hasLog = fs::exists(wal, ec);
    if (hasLog) {
        const fs::path copy = CopyForReading(file);
        std::string copyReason;
        int copyCode = SQLITE_OK;
        if (!copy.empty()) {
            if (sqlite3* db = OpenReadable(copy, false, copyReason, copyCode)) {
                scratch = copy.parent_path();
                return db;
            }
            fs::remove_all(copy.parent_path(), ec);
        }
    }
    sqlite3* db = OpenReadable(file, true, reason, code);
    if (db && hasLog)
        Log::Warning("Saved store " + file.string() + ": the last writes, in " + wal.string() +
                     ", cannot be read");
    return db;
}

// The length of the file's whole pages when its last page is cut off part way (SQLite would read
// the missing part as zeros, and a value cut there as a different value); nullopt otherwise.
std::optional<uintmax_t> WholePagesOfCutFile(const fs::path& file) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    if (ec || size < 100) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    char header[100];
    if (!in.read(header, sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0)
        return std::nullopt;
    uint32_t pageSize = (uint32_t(uint8_t(header[16])) << 8) | uint8_t(header[17]);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || size % pageSize == 0) return std::nullopt;
    return size / pageSize * pageSize;
}

// A copy of the first `keep` bytes of the file, and of its log when there is one, in a fresh
// temporary folder; empty when they cannot be copied.
fs::path CopyCutForReading(const fs::path& file, uintmax_t keep) {
    static std::atomic<int> serial{0};
    std::error_code ec;
    const fs::path dir = fs::temp_directory_path(ec) / ("tessera-cut-" + std::to_string(::getpid()) + "-" +
                                                        std::to_string(serial.fetch_add(1)));
    fs::remove_all(dir, ec);
    if (!fs::create_directories(dir, ec)) return {};
    const fs::path copy = dir / file.filename();
    bool ok = fs::copy_file(file, copy, ec);
    if (ok) fs::resize_file(copy, keep, ec);
    ok = ok && !ec;
    if (ok && fs::exists(WithSuffix(file, "-wal"), ec))
        ok = fs::copy_file(WithSuffix(file, "-wal"), WithSuffix(copy, "-wal"), ec);
    if (!ok) {
        fs::remove_all(dir, ec);
        return {};
    }
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, ec);
    fs::permissions(WithSuffix(copy, "-wal"), fs::perms::owner_read | fs::perms::owner_write, ec);
    return copy;
}

// Every readable entry of a file, opened read-only; nullopt when it cannot be opened at all.
std::optional<RowHarvest> HarvestFile(const fs::path& file, std::string& reason) {
    if (reason = StrangeFile(file); !reason.empty()) return std::nullopt;
    // The pages are read first: SQLite deletes the log beside an empty file when it opens it.
    const PageSalvageResult pages = SalvagePages(file);
    fs::path scratch, innerScratch;
    sqlite3* db = nullptr;
    std::error_code ec;
    if (fs::file_size(file, ec) == 0 && !ec) {
        reason = "the file is empty";
    } else if (const std::optional<uintmax_t> whole = WholePagesOfCutFile(file)) {
        // SQLite reads a copy without the cut-off page (the page reader leaves it out as well).
        const fs::path copy = CopyCutForReading(file, *whole);
        if (!copy.empty()) {
            db = OpenForReading(copy, reason, innerScratch);
            scratch = copy.parent_path();
        } else {
            reason = "the file is cut off and cannot be copied to be read";
        }
    } else {
        db = OpenForReading(file, reason, scratch);
    }
    RowHarvest harvest;
    if (db) {
        harvest = ReadEveryEntry(db);
        sqlite3_close_v2(db);
    }
    for (const fs::path& folder : {innerScratch, scratch})
        if (!folder.empty()) fs::remove_all(folder, ec);
    // SQLite gives up on a broken header, on an empty file beside its log, and on rows behind a
    // lost inner page; the pages of the file and of its log still hold them.
    AddSalvagedRows(harvest, pages);
    if (!db && !harvest.tableFound) return std::nullopt;
    if (!harvest.tableFound) reason = "no readable prefs table";
    return harvest;
}

std::string LostText(int lost) {
    return std::to_string(lost) +
           (lost == 1 ? " entry could not be read and is lost" : " entries could not be read and are lost");
}

bool Exec(sqlite3* db, const char* sql, std::string& reason, int& code) {
    char* err = nullptr;
    code = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (code != SQLITE_OK) {
        reason = std::string(sql) + ": " + (err ? err : sqlite3_errstr(code));
        sqlite3_free(err);
        return false;
    }
    return true;
}

}  // namespace

struct SqliteKeyValueStore::OpenResult {
    std::unique_ptr<SqliteKeyValueStore> store;
    OpenFailure failure = OpenFailure::None;
    std::string reason;
};

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // The checkpointer stops first; the writer's close, as the last connection, then folds the
    // rest of the log into the file.
    if (checkpointer_) {
        WalCheckpointer::Detach(db_);
        checkpointer_.reset();
    }
    // A batch still open is dropped, as a kill would drop it.
    if (inBatch_) RollbackBatch();
    for (sqlite3_stmt* s : {put_, find_, delete_, deleteAll_, keys_}) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
}

bool SqliteKeyValueStore::Prepare() {
    auto prep = [this](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    return prep(
               "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
               &put_) &&
           prep("SELECT kind, value FROM prefs WHERE key = ?1", &find_) &&
           prep("DELETE FROM prefs WHERE key = ?1", &delete_) && prep("DELETE FROM prefs", &deleteAll_) &&
           prep("SELECT key FROM prefs ORDER BY key", &keys_);
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::OpenFile(const fs::path& file,
                                                              const WalCheckpointer::Options& checkpoints) {
    OpenResult result;
    TurnOffMemoryStatistics();
    if (result.reason = StrangeFile(file); !result.reason.empty()) {
        result.failure = OpenFailure::Unavailable;
        return result;
    }
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               WalCheckpointer::FileLayer());
    if (code != SQLITE_OK) {
        result.failure = Classify(code);
        result.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        CloseUntouched(db);
        return result;
    }
    sqlite3_extended_result_codes(db, 1);
    // Until the file has passed its checks, closing must not fold a log into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_db_readonly(db, "main") == 1) {
        // SQLite falls back to reading a file it may not write; the game must know.
        result.failure = OpenFailure::Unavailable;
        result.reason = "the file is read-only";
        CloseUntouched(db);
        return result;
    }
    std::string reason;
    // Nothing is written until the file has passed its checks, so a damaged
    // file is set aside exactly as it was found.
    bool ok = true;
    {
        // The file is small, so a full check at start costs little and finds damage before the game trusts
        // it.
        sqlite3_stmt* check = nullptr;
        code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (code == SQLITE_OK && (code = sqlite3_step(check)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            std::string answer = text ? reinterpret_cast<const char*>(text) : "";
            if (answer != "ok") {
                ok = false;
                code = SQLITE_CORRUPT;
                // The report can list every page; its start says enough.
                if (answer.size() > 160) answer = answer.substr(0, 160) + "...";
                for (char& ch : answer)
                    if (ch == '\n') ch = ' ';
                reason = "integrity check: " + answer;
            }
        } else {
            ok = false;
            reason = std::string("integrity check: ") + sqlite3_errmsg(db);
        }
        sqlite3_finalize(check);
    }
    // Small pages for a new file: a commit writes one page to the log, so a write costs a quarter of
    // the copying and the log grows four times slower. Ignored for a file that already has pages.
    ok = ok && Exec(db, kPageSize, reason, code);
    ok = ok && Exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
                    reason, code);
    if (!ok) {
        result.failure = Classify(code);
        result.reason = reason;
        CloseUntouched(db);
        return result;
    }
    auto store = std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(db, file));
    if (!store->Prepare()) {
        result.failure = OpenFailure::Damaged;
        result.reason = std::string("unexpected layout of table prefs: ") + sqlite3_errmsg(db);
        return result;
    }
    UseSmallPages(db, file);
    // WAL with synchronous=NORMAL: a commit is in the log file before the call
    // returns, which survives a killed process (only power loss may undo the last one).
    if (!Exec(db, "PRAGMA journal_mode=WAL", reason, code) ||
        !Exec(db, "PRAGMA synchronous=NORMAL", reason, code) || !Exec(db, kJournalSizeLimit, reason, code)) {
        result.failure = Classify(code);
        result.reason = reason;
        return result;
    }
    // The file is sound: the last close may fold the log in again.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // A checkpoint copies the log into the file and syncs it: milliseconds, once in a thousand writes
    // if the writer did it. The writer never does; the checkpointer's thread does.
    store->checkpointer_ = WalCheckpointer::Start(file, checkpoints);
    if (store->checkpointer_) {
        sqlite3_wal_autocheckpoint(db, 0);
        store->checkpointer_->Attach(db);
    } else {
        Log::Warning("Saved store " + file.string() + ": the writes checkpoint the log themselves");
    }
    result.store = std::move(store);
    return result;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const fs::path& file,
                                                               const WalCheckpointer::Options& checkpoints) {
    OpenResult r = OpenFile(file, checkpoints);
    if (!r.store) Log::Error("Saved store " + file.string() + " cannot be opened: " + r.reason);
    return std::move(r.store);
}

std::unique_ptr<MemoryKeyValueStore> SqliteKeyValueStore::ReadIntoMemory(const fs::path& file) {
    std::string reason;
    std::optional<RowHarvest> harvest = HarvestFile(file, reason);
    if (!harvest) {
        Log::Error("Saved store " + file.string() + " cannot be read: " + reason);
        return nullptr;
    }
    auto memory = std::make_unique<MemoryKeyValueStore>();
    for (const auto& [key, value] : harvest->entries) memory->Put(key, value);
    if (!harvest->tableFound) Log::Warning("Saved store " + file.string() + ": " + reason);
    if (harvest->lost > 0) Log::Error("Saved store " + file.string() + ": " + LostText(harvest->lost));
    return memory;
}

namespace {

// The last resort: the run plays from memory and says so.
std::unique_ptr<KeyValueStore> UnsavedMemory() {
    Log::Error("Nothing will be saved in this run: using a store in memory");
    auto memory = std::make_unique<MemoryKeyValueStore>();
    memory->SetSavesWrites(false);
    return memory;
}

}  // namespace

std::unique_ptr<KeyValueStore> SqliteKeyValueStore::OpenOrRecover(const fs::path& file,
                                                                  const SqliteStoreOptions& options) {
    // A file the game may read but not write: play on its values, keep every change in memory.
    auto readOnly = [&file](const std::string& why) -> std::unique_ptr<KeyValueStore> {
        if (auto memory = ReadIntoMemory(file)) {
            Log::Warning("Saved store " + file.string() + " cannot be written (" + why +
                         "): playing on its " + std::to_string(memory->Keys().size()) +
                         " saved values; nothing will be saved in this run");
            memory->SetSavesWrites(false);
            return memory;
        }
        return UnsavedMemory();
    };
    std::error_code ec;
    if (options.readOnly) return readOnly("opened read-only");
    // A FIFO, folder or device where the file or a log file should be holds no saved values, and
    // opening it could wait forever: it is moved out of the way and the store goes on without it.
    for (const char* suffix : kStoreFileSuffixes) {
        const fs::path p = WithSuffix(file, suffix);
        std::string what;
        if (KindOfFile(p, &what) != FileKind::NotRegular) continue;
        const fs::path aside = CorruptName(p);
        fs::rename(p, aside, ec);
        if (ec) {
            Log::Error("Saved store " + p.string() + " is " + what +
                       ", not a regular file, and cannot be set aside: " + ec.message() +
                       ". Nothing will be saved in this run: using a store in memory");
            return std::make_unique<MemoryKeyValueStore>();
        }
        Log::Error("Saved store " + p.string() + " is " + what +
                   ", not a regular file; it was set aside as " + aside.string());
    }
    const bool exists = fs::exists(file, ec);
    if (exists && !Writable(file)) return readOnly("the file or its folder is read-only");

    OpenResult r;
    if (exists && fs::file_size(file, ec) == 0 && !ec && fs::file_size(WithSuffix(file, "-wal"), ec) > 32 &&
        !ec) {
        // SQLite would take an empty file for a new store and delete the log beside it, with the
        // last writes in it: the pair is set aside like a damaged store and read from the log.
        r.failure = OpenFailure::Damaged;
        r.reason = "the file is empty, but its log holds writes";
    } else {
        r = OpenFile(file, options.checkpoints);
    }
    if (r.store) return std::move(r.store);
    Log::Error("Saved store " + file.string() + " cannot be opened: " + r.reason);
    if (r.failure != OpenFailure::Damaged) {
        if (exists) return readOnly(r.reason);
        return UnsavedMemory();
    }

    std::vector<std::pair<std::string, StoredValue>> kept;
    if (exists) {
        const fs::path aside = CorruptName(file);
        fs::rename(file, aside, ec);
        if (ec) {
            Log::Error("Could not set the damaged store aside as " + aside.string() + ": " + ec.message());
            return readOnly("it is damaged and cannot be set aside");
        }
        // The journal files belong to the damaged database; a fresh one must not replay them.
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::path side = file;
            side += suffix;
            if (fs::exists(side, ec)) {
                fs::path sideAside = aside;
                sideAside += suffix;
                fs::rename(side, sideAside, ec);
            }
        }
        Log::Error("The damaged store was kept as " + aside.string() + "; starting a fresh store");
        // Whatever still reads in the damaged copy goes into the fresh store.
        std::string reason;
        RowHarvest harvest = HarvestFile(aside, reason).value_or(RowHarvest{});
        kept = std::move(harvest.entries);
        std::string summary =
            "Recovered " + std::to_string(kept.size()) + " saved keys from the damaged store";
        if (!harvest.tableFound) summary += " (" + reason + ")";
        if (harvest.lost > 0)
            Log::Error(summary + "; " + LostText(harvest.lost));
        else
            Log::Warning(summary);
    }
    OpenResult fresh = OpenFile(file, options.checkpoints);
    if (fresh.store && fresh.store->PutAll(kept)) return std::move(fresh.store);
    if (!fresh.store)
        Log::Error("A fresh store " + file.string() + " cannot be opened either: " + fresh.reason);
    Log::Error("Nothing will be saved in this run: using a store in memory");
    auto memory = std::make_unique<MemoryKeyValueStore>();
    for (const auto& [key, value] : kept) memory->Put(key, value);
    memory->SetSavesWrites(false);
    return memory;
}

namespace {

int StepPut(sqlite3_stmt* put, const std::string& key, const StoredValue& value) {
    sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const std::string_view kind = KindName(value.kind);
    sqlite3_bind_text(put, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
    if (auto* i = std::get_if<int64_t>(&value.value)) {
        sqlite3_bind_int64(put, 3, *i);
    } else if (auto* d = std::get_if<double>(&value.value)) {
        sqlite3_bind_double(put, 3, *d);
    } else {
        const std::string& s = std::get<std::string>(value.value);
        sqlite3_bind_text(put, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int code = sqlite3_step(put);
    sqlite3_reset(put);
    sqlite3_clear_bindings(put);
    return code;
}

}  // namespace

bool SqliteKeyValueStore::Put(const std::string& key, const StoredValue& value) {
    std::lock_guard lock(mutex_);
    if (StepPut(put_, key, value) != SQLITE_DONE) {
        Log::Error("Could not save key \"" + key + "\": " + sqlite3_errmsg(db_));
        if (inBatch_) batchFailed_ = true;
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::BeginBatch() {
    std::lock_guard lock(mutex_);
    if (inBatch_) {
        Log::Warning("Saved store: a batch is already open; batches do not nest");
        return false;
    }
    std::string reason;
    int code = SQLITE_OK;
    // IMMEDIATE takes the write lock now, so no write of the batch can meet a busy file later.
    if (!Exec(db_, "BEGIN IMMEDIATE", reason, code)) {
        Log::Error("Saved store: a batch cannot start: " + reason);
        return false;
    }
    inBatch_ = true;
    batchFailed_ = false;
    return true;
}

bool SqliteKeyValueStore::CommitBatch() {
    std::lock_guard lock(mutex_);
    if (!inBatch_) return false;
    inBatch_ = false;
    std::string reason;
    int code = SQLITE_OK;
    if (batchFailed_) {
        Exec(db_, "ROLLBACK", reason, code);
        Log::Error("Saved store: a write of the batch failed; none of its writes is saved");
        return false;
    }
    if (!Exec(db_, "COMMIT", reason, code)) {
        // A commit that failed may leave the transaction open; none of it may land later.
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", reason, code);
        Log::Error("Saved store: the batch could not be saved: " + reason);
        return false;
    }
    return true;
}

void SqliteKeyValueStore::RollbackBatch() {
    std::lock_guard lock(mutex_);
    if (!inBatch_) return;
    inBatch_ = false;
    std::string reason;
    int code = SQLITE_OK;
    if (!sqlite3_get_autocommit(db_) && !Exec(db_, "ROLLBACK", reason, code))
        Log::Error("Saved store: the batch could not be rolled back: " + reason);
}

bool SqliteKeyValueStore::InBatch() const {
    std::lock_guard lock(mutex_);
    return inBatch_;
}

bool SqliteKeyValueStore::PutAll(const std::vector<std::pair<std::string, StoredValue>>& entries) {
    if (entries.empty()) return true;
    std::lock_guard lock(mutex_);
    std::string reason;
    int code = SQLITE_OK;
    if (!Exec(db_, "BEGIN IMMEDIATE", reason, code)) {
        Log::Error("Could not save the recovered keys: " + reason);
        return false;
    }
    for (const auto& [key, value] : entries) {
        if (StepPut(put_, key, value) != SQLITE_DONE) {
            Log::Error("Could not save key \"" + key + "\": " + sqlite3_errmsg(db_));
            Exec(db_, "ROLLBACK", reason, code);
            return false;
        }
    }
    if (!Exec(db_, "COMMIT", reason, code)) {
        Log::Error("Could not save the recovered keys: " + reason);
        Exec(db_, "ROLLBACK", reason, code);
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::Flush() {
    // An open batch holds the write lock a checkpoint would wait for; the next flush folds it in.
    if (InBatch()) {
        Log::Warning("Saved store: not folding the log in while a batch is open");
        return false;
    }
    if (checkpointer_) return checkpointer_->FoldInAll();
    std::lock_guard lock(mutex_);
    const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK) {
        Log::Warning(std::string("Saved store: a checkpoint failed: ") + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

std::optional<StoredValue> SqliteKeyValueStore::Find(const std::string& key) {
    std::lock_guard lock(mutex_);
    sqlite3_bind_text(find_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<StoredValue> out;
    const int code = sqlite3_step(find_);
    if (code == SQLITE_ROW) {
        out = DecodeEntry(find_, 0, 1);
        if (!out) {
            const char* kindText = reinterpret_cast<const char*>(sqlite3_column_text(find_, 0));
            Log::Warning("Saved key \"" + key + "\" has an unreadable entry (kind '" +
                         (kindText ? kindText : "") + "'); treating it as missing");
        }
    } else if (code != SQLITE_DONE) {
        Log::Error("Could not read key \"" + key + "\": " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(find_);
    sqlite3_clear_bindings(find_);
    return out;
}

bool SqliteKeyValueStore::HasKey(const std::string& key) {
    return Find(key).has_value();
}

bool SqliteKeyValueStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int code = sqlite3_step(delete_);
    sqlite3_reset(delete_);
    sqlite3_clear_bindings(delete_);
    if (code != SQLITE_DONE) {
        Log::Error("Could not delete key \"" + key + "\": " + sqlite3_errmsg(db_));
        if (inBatch_) batchFailed_ = true;
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    const int code = sqlite3_step(deleteAll_);
    sqlite3_reset(deleteAll_);
    if (code != SQLITE_DONE) {
        Log::Error(std::string("Could not delete the saved keys: ") + sqlite3_errmsg(db_));
        if (inBatch_) batchFailed_ = true;
        return false;
    }
    return true;
}

std::vector<std::string> SqliteKeyValueStore::Keys() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    int code;
    while ((code = sqlite3_step(keys_)) == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(keys_, 0));
        keys.emplace_back(text ? text : "");
    }
    if (code != SQLITE_DONE) Log::Error(std::string("Could not list the saved keys: ") + sqlite3_errmsg(db_));
    sqlite3_reset(keys_);
    return keys;
}

}  // namespace engine
