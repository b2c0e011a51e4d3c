// Folds the write-ahead log of prefs.db back into the main file away from the
// game's thread. The writing connection does not checkpoint on its own (that
// copy and its fsyncs would land in the middle of a frame); instead this class
// owns a second connection to the same file and runs PASSIVE checkpoints on
// it from its own thread, each time the log grows by a number of pages, and a
// while after a write. Flush empties the log at pause and quit. A passive checkpoint never waits for the
// writer, and the writer never waits for it.
//
// A checkpoint copying pages beside the writes still slows them (the two share the log file and the
// disk), so the thread starts one only in a pause of the writes, which the game has between moves.
// Writes that never pause would then grow the log without end: once it passes a far larger length
// the writer folds the rest in itself: up to about ten milliseconds, once in 2048 writes.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

class WalCheckpointer {
public:
    struct Options {
        // A checkpoint is started each time the log has grown by this many pages...
        int pages = 512;
        // ...and, while some write is not folded in yet, every this long.
        std::chrono::milliseconds interval{3000};
        // A checkpoint that is due waits until no write has come for this long.
        std::chrono::milliseconds quiet{5};
        // Without the thread, only CheckpointNow() checkpoints (for tests that step it by hand).
        bool background = true;
        // Past this length the writer folds the log in itself after a commit (0 = never).
        int catchUpPages = 2048;
    };

    // The file layer both connections open the store through: SQLite's "unix-excl" where the
    // platform has it, else the default (nullptr). It takes one lock on the file for the whole
    // process, keeps the log's index in this process's memory and settles the connections' locks
    // on it in memory, so a commit makes no locking system calls. Another process cannot open the
    // store meanwhile; a second copy of the game plays on a copy in memory, as for a read-only file.
    static const char* FileLayer();

    // Opens the second connection (and the thread); nullptr, logged, when the file cannot be opened again.
    static std::unique_ptr<WalCheckpointer> Start(const std::filesystem::path& file, const Options& options);

    // Stops the thread (waiting for a checkpoint under way to finish) and closes the connection.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Installs the commit hook on the writing connection that tells this checkpointer how long the
    // log has grown. Remove it (Detach) before the checkpointer is destroyed.
    void Attach(sqlite3* writer);
    static void Detach(sqlite3* writer);

    // Called on the writer's thread after every commit with the log's length in pages: cheap unless
    // the log has passed the page limit, when it wakes the thread. True when the log has grown past
    // catchUpPages and the writer should fold it in now.
    bool OnCommit(int walPages);

    // Runs one passive checkpoint on the calling thread (serialised with the background thread).
    // True when every page in the log is now in the main file.
    bool CheckpointNow();
    // Folds in the whole log and empties it, waiting for nothing: for the writer's own thread while
    // it is not writing (at pause and quit). A passive checkpoint cannot finish while writes keep
    // landing, and the log only starts over once one has; this bounds it whatever the writes did.
    bool FoldInAll();

    // Checkpoints run so far, by either thread.
    int64_t Completed() const { return completed_.load(std::memory_order_acquire); }
    // Pages of the log that are in the main file after the latest checkpoint.
    int LastCopiedPages() const { return lastCopied_.load(std::memory_order_acquire); }

private:
    WalCheckpointer(sqlite3* db, const Options& options);
    void Run();
    // Waits, with wakeMutex_ held in lock, until no write has come for options_.quiet; false when
    // told to stop meanwhile.
    bool WaitForQuiet(std::unique_lock<std::mutex>& lock);
    bool Checkpoint(int mode);
    // The writer's own passive checkpoint on its connection, for a log past catchUpPages.
    void CatchUp(sqlite3* writer);
    // Notes the outcome of a checkpoint run on db (dbMutex_ held); true when it folded in the whole log.
    bool Record(int code, int logPages, int copied, sqlite3* db);
    static int Hook(void* self, sqlite3* db, const char* name, int pages);

    const Options options_;
    // The checkpointing connection; used only with dbMutex_ held.
    std::mutex dbMutex_;
    sqlite3* db_ = nullptr;
    bool warned_ = false;

    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool wakeRequested_ = false;

    // Set by the writer after a commit, cleared by a checkpoint.
    std::atomic<bool> dirty_{false};
    // Keeps a long log from waking the thread on every commit while a checkpoint is already due.
    std::atomic<bool> requested_{false};
    // Log length at the latest wake-up; touched by the writer's thread only.
    int wokenAt_ = 0;
    // steady_clock time of the latest commit, in its ticks.
    std::atomic<int64_t> lastCommit_{0};
    std::atomic<int> lastCopied_{0};
    std::atomic<int64_t> completed_{0};
    std::thread thread_;
};

}  // namespace engine
