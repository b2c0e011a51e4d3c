#include "engine/store/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/store/MemoryKeyValueStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Why an open failed decides what happens to the file: a damaged file is set
// aside, but a file that is merely busy or unreadable is left untouched.
enum class OpenFailure { None, Damaged, Unavailable };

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
        candidate += "-" + std::to_string(n);
    }
    return candidate;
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

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::OpenFile(const fs::path& file) {
    OpenResult result;
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        result.failure = Classify(code);
        result.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close_v2(db);
        return result;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 2000);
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
    ok = ok && Exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
                    reason, code);
    if (!ok) {
        result.failure = Classify(code);
        result.reason = reason;
        sqlite3_close_v2(db);
        return result;
    }
    auto store = std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(db, file));
    if (!store->Prepare()) {
        result.failure = OpenFailure::Damaged;
        result.reason = std::string("unexpected layout of table prefs: ") + sqlite3_errmsg(db);
        return result;
    }
    // WAL with synchronous=NORMAL: a commit is in the log file before the call
    // returns, which survives a killed process (only power loss may undo the last one).
    if (!Exec(db, "PRAGMA journal_mode=WAL", reason, code) ||
        !Exec(db, "PRAGMA synchronous=NORMAL", reason, code)) {
        result.failure = Classify(code);
        result.reason = reason;
        return result;
    }
    result.store = std::move(store);
    return result;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const fs::path& file) {
    OpenResult r = OpenFile(file);
    if (!r.store) Log::Error("Saved store " + file.string() + " cannot be opened: " + r.reason);
    return std::move(r.store);
}

std::unique_ptr<KeyValueStore> SqliteKeyValueStore::OpenOrRecover(const fs::path& file) {
    OpenResult r = OpenFile(file);
    if (r.store) return std::move(r.store);
    Log::Error("Saved store " + file.string() + " cannot be opened: " + r.reason);
    std::error_code ec;
    if (r.failure == OpenFailure::Damaged && fs::exists(file, ec)) {
        const fs::path aside = CorruptName(file);
        fs::rename(file, aside, ec);
        if (ec) {
            Log::Error("Could not set the damaged store aside as " + aside.string() + ": " + ec.message());
        } else {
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
            OpenResult fresh = OpenFile(file);
            if (fresh.store) return std::move(fresh.store);
            Log::Error("A fresh store " + file.string() + " cannot be opened either: " + fresh.reason);
        }
    }
    Log::Error("Nothing will be saved in this run: using a store in memory");
    return std::make_unique<MemoryKeyValueStore>();
}

bool SqliteKeyValueStore::Put(const std::string& key, const StoredValue& value) {
    std::lock_guard lock(mutex_);
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const std::string_view kind = KindName(value.kind);
    sqlite3_bind_text(put_, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
    if (auto* i = std::get_if<int64_t>(&value.value)) {
        sqlite3_bind_int64(put_, 3, *i);
    } else if (auto* d = std::get_if<double>(&value.value)) {
        sqlite3_bind_double(put_, 3, *d);
    } else {
        const std::string& s = std::get<std::string>(value.value);
        sqlite3_bind_text(put_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const int code = sqlite3_step(put_);
    sqlite3_reset(put_);
    sqlite3_clear_bindings(put_);
    if (code != SQLITE_DONE) {
        Log::Error("Could not save key \"" + key + "\": " + sqlite3_errmsg(db_));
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
        const char* kindText = reinterpret_cast<const char*>(sqlite3_column_text(find_, 0));
        auto kind = KindFromName(kindText ? kindText : "");
        const int type = sqlite3_column_type(find_, 1);
        bool fits = false;
        if (kind) {
            switch (*kind) {
                case ValueKind::Int:
                case ValueKind::Bool:
                case ValueKind::Long:
                    fits = type == SQLITE_INTEGER;
                    if (fits) out = StoredValue{*kind, static_cast<int64_t>(sqlite3_column_int64(find_, 1))};
                    break;
                case ValueKind::Float:
                    fits = type == SQLITE_FLOAT || type == SQLITE_INTEGER;
                    if (fits) out = StoredValue{*kind, sqlite3_column_double(find_, 1)};
                    break;
                case ValueKind::String:
                case ValueKind::Json:
                    fits = type == SQLITE_TEXT;
                    if (fits) {
                        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(find_, 1));
                        out = StoredValue{*kind, std::string(text, sqlite3_column_bytes(find_, 1))};
                    }
                    break;
            }
        }
        if (!fits)
            Log::Warning("Saved key \"" + key + "\" has an unreadable entry (kind '" +
                         (kindText ? kindText : "") + "'); treating it as missing");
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
