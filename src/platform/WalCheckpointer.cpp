/*
 * Runs SQLite checkpoints on a worker thread that sleeps until asked. Request sets a flag under
 * the mutex and wakes Run, which clears the flag, checkpoints without holding the mutex, and then
 * counts the attempt, failed or not. The destructor sets the stop flag, joins the thread and only
 * then closes the connection the thread was using.
 */
#include "platform/WalCheckpointer.h"

#include <sqlite3.h>

#include "platform/Log.h"

namespace eng {

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // Its own connection, used only by its own thread.
    const int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle, so it is closed on this path too.
        sqlite3_close_v2(db);
        return nullptr;
    }
    // The connection that closes last checkpoints; this one never should.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(db));
}

// thread_ is declared last, so the connection, mutex and flags exist before Run can touch them.
WalCheckpointer::WalCheckpointer(sqlite3* db) : db_(db), thread_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_close_v2(db_);
}

void WalCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

std::uint64_t WalCheckpointer::Completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

void WalCheckpointer::Run() {
    bool failing = false;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return requested_ || stopping_; });
            // Stopping is tested first: a request still pending at shutdown is dropped.
            if (stopping_) return;
            requested_ = false;
        }
        const int rc =
            sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        // Busy only means another checkpoint is running; the next request tries again.
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && !failing) {
            Log::Warning(std::string("Preference store: checkpoint failed: ") +
                         sqlite3_errmsg(db_));
        }
        // One warning covers a run of failures; a success or a busy result rearms it.
        failing = rc != SQLITE_OK && rc != SQLITE_BUSY;
        std::lock_guard lock(mutex_);
        ++completed_;
    }
}

}  // namespace eng
