#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace eng {

// Copies the commits of an SQLite file's WAL back into the file on a thread of its own,
// through a connection of its own, so the syncs of a checkpoint never stall the frame
// whose commit filled the WAL. Checkpoints are passive: they never block a commit, and a
// commit restarts the WAL once everything in it has been copied.
class WalCheckpointer {
public:
    // Opens the file (which must exist and be in WAL mode); nullptr if it cannot.
    static std::unique_ptr<WalCheckpointer> Start(const std::filesystem::path& file);
    // Lets a checkpoint under way finish, then stops the thread and closes its connection.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for a checkpoint and returns at once; requests made while one runs are merged.
    void Request();
    // Checkpoints run so far.
    std::uint64_t Completed() const;

private:
    explicit WalCheckpointer(sqlite3* db);
    void Run();

    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    std::uint64_t completed_ = 0;
    std::thread thread_;
};

}  // namespace eng
