#include "engine/store/WalCheckpointer.h"

#include <sqlite3.h>

#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool ReadOnce(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(st);
    sqlite3_finalize(st);
    return code == SQLITE_ROW;
}

}  // namespace

const char* WalCheckpointer::FileLayer() {
    static const char* const name = sqlite3_vfs_find("unix-excl") ? "unix-excl" : nullptr;
    return name;
}

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(const std::filesystem::path& file,
                                                        const Options& options) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, FileLayer());
    if (code != SQLITE_OK) {
        Log::Warning("Saved store " + file.string() + ": no second connection for checkpoints (" +
                     (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)) + ")");
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // This connection must never fold the log in on close: the writer still uses it, and the writer's
    // own close does that at quit.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A connection learns that the file is in WAL mode only when it first reads it; until then a
    // checkpoint on it does nothing and says so with -1 pages.
    if (!ReadOnce(db)) {
        Log::Warning("Saved store " + file.string() + ": no second connection for checkpoints (" +
                     sqlite3_errmsg(db) + ")");
        sqlite3_close_v2(db);
        return nullptr;
    }
    return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(db, options));
}

WalCheckpointer::WalCheckpointer(sqlite3* db, const Options& options) : options_(options), db_(db) {
    if (options_.background) thread_ = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(wakeMutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(dbMutex_);
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void WalCheckpointer::Attach(sqlite3* writer) {
    sqlite3_wal_hook(writer, &WalCheckpointer::Hook, this);
}

void WalCheckpointer::Detach(sqlite3* writer) {
    sqlite3_wal_hook(writer, nullptr, nullptr);
}

int WalCheckpointer::Hook(void* self, sqlite3* writer, const char*, int pages) {
    auto* me = static_cast<WalCheckpointer*>(self);
    if (me->OnCommit(pages)) me->CatchUp(writer);
    return SQLITE_OK;
}

bool WalCheckpointer::OnCommit(int walPages) {
    dirty_.store(true, std::memory_order_release);
    lastCommit_.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_release);
    const bool catchUp = options_.catchUpPages > 0 && walPages >= options_.catchUpPages;
    if (!options_.background) return catchUp;
    if (walPages < wokenAt_) wokenAt_ = 0;  // the log has started over
    if (walPages - wokenAt_ < options_.pages) return catchUp;
    if (requested_.exchange(true, std::memory_order_acq_rel)) return catchUp;
    wokenAt_ = walPages;
    {
        std::lock_guard lock(wakeMutex_);
        wakeRequested_ = true;
    }
    wake_.notify_one();
    return catchUp;
}

void WalCheckpointer::CatchUp(sqlite3* writer) {
    // Busy means the thread is checkpointing right now; the next commit tries again.
    int logPages = 0;
    int copied = 0;
    const int code = sqlite3_wal_checkpoint_v2(writer, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
    if ((code & 0xff) == SQLITE_BUSY) return;
    std::lock_guard lock(dbMutex_);
    dirty_.store(false, std::memory_order_release);
    Record(code, logPages, copied, writer);
}

bool WalCheckpointer::CheckpointNow() {
    return Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
}

bool WalCheckpointer::FoldInAll() {
    return Checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
}

bool WalCheckpointer::Checkpoint(int mode) {
    std::lock_guard lock(dbMutex_);
    if (!db_) return false;
    // Cleared before the copy: a commit that lands during it marks the log again.
    dirty_.store(false, std::memory_order_release);
    requested_.store(false, std::memory_order_release);
    int logPages = 0;
    int copied = 0;
    const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, mode, &logPages, &copied);
    return Record(code, logPages, copied, db_);
}

bool WalCheckpointer::Record(int code, int logPages, int copied, sqlite3* db) {
    lastCopied_.store(code == SQLITE_OK ? copied : 0, std::memory_order_release);
    completed_.fetch_add(1, std::memory_order_acq_rel);
    if (code != SQLITE_OK) {
        // Busy (another copy of the game checkpointing) is retried at the next turn; anything else is
        // worth one line in the log.
        if ((code & 0xff) != SQLITE_BUSY && !warned_) {
            warned_ = true;
            Log::Warning(std::string("Saved store: a checkpoint failed: ") + sqlite3_errmsg(db));
        }
        dirty_.store(true, std::memory_order_release);
        return false;
    }
    // -1 pages: the connection no longer sees a log (someone turned WAL mode off); nothing to fold in.
    const bool complete = copied == logPages;
    // Pages a reader still needed stay in the log; the next turn of the timer copies them.
    if (!complete) dirty_.store(true, std::memory_order_release);
    return complete;
}

void WalCheckpointer::Run() {
    std::unique_lock lock(wakeMutex_);
    while (!stop_) {
        wake_.wait_for(lock, options_.interval, [this] { return stop_ || wakeRequested_; });
        if (stop_) break;
        const bool due = wakeRequested_ || dirty_.load(std::memory_order_acquire);
        wakeRequested_ = false;
        if (!due) continue;
        if (!WaitForQuiet(lock)) break;
        lock.unlock();
        CheckpointNow();
        lock.lock();
    }
}

bool WalCheckpointer::WaitForQuiet(std::unique_lock<std::mutex>& lock) {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        const Clock::time_point last{Clock::duration{lastCommit_.load(std::memory_order_acquire)}};
        const auto left = last + options_.quiet - Clock::now();
        if (left <= Clock::duration::zero()) return true;
        if (wake_.wait_for(lock, left, [this] { return stop_; })) return false;
    }
}

}  // namespace engine
