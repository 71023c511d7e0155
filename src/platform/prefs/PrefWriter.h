#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/PrefFile.h"

namespace wildhop::prefs {

/// One frame's changes: a cleared store (first), then each key's last value or its removal.
struct PrefBatch {
    uint64_t seq = 0;
    bool clearAll = false;
    std::map<std::string, std::optional<int32_t>, std::less<>> changes;

    bool empty() const { return !clearAll && changes.empty(); }
    /// Folds `later` in, as if both had been written one after the other.
    void absorb(PrefBatch&& later);
};

/// What the writer does once before the first frame's changes.
struct WriterStart {
    bool switchToWal = false;           // the file is not in write-ahead-log mode yet
    bool createTable = false;           // the file is new
    std::filesystem::path badRowsFile;  // set: copy the bad rows there, then delete them
    SavedValues backup;                 // written as the backup of this good start
    bool writeBackup = false;
};

/// Commits the game's changes on a thread of its own, in the order they were made; a frame
/// hands its batch over and never waits. Batches that pile up while the disk is slow (or the
/// file is locked by another process) go into one transaction, which still ends on a state the
/// game passed through. A failed commit stays pending and is tried again a moment later.
class PrefWriter {
public:
    PrefWriter(Db db, std::filesystem::path path, WriterStart start);
    /// Stops the thread; what is not committed by then stays uncommitted (see waitFor()).
    ~PrefWriter();
    PrefWriter(const PrefWriter&) = delete;
    PrefWriter& operator=(const PrefWriter&) = delete;

    void submit(PrefBatch batch);
    /// Waits until every batch up to `seq` is committed (and, with `sync`, moved into the main
    /// file and synced), at most `limit`. True when it was.
    bool waitFor(uint64_t seq, bool sync, std::chrono::milliseconds limit);
    /// The last batch that is in the file.
    uint64_t committed() const { return committed_.load(std::memory_order_acquire); }
    /// Lines for the development log since the last call; the log itself belongs to the game's
    /// thread.
    std::vector<std::string> takeNotes();
    /// Why the last commit failed; empty while commits succeed.
    std::string problem() const;

private:
    void run();
    bool startJobs(std::string& failure);
    bool setBadRowsAside(std::string& failure);
    void writeStartBackup();
    bool commit(const PrefBatch& batch, std::string& failure);
    void sync();
    void note(std::string line);
    static int afterCommit(void* self, sqlite3* db, const char* name, int pages);

    Db db_;
    std::filesystem::path path_;
    WriterStart start_;
    Stmt begin_, commit_, rollback_, upsert_, eraseOne_, eraseAll_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // to the writer: work, a flush or the stop
    std::condition_variable done_;  // to waiters: a commit or a sync finished
    PrefBatch next_;  // everything handed over since the writer last looked, folded into one
    uint64_t syncWanted_ = 0;  // sync once everything up to here is committed
    uint64_t synced_ = 0;
    bool stop_ = false;
    std::vector<std::string> notes_;
    std::string problem_;
    std::atomic<uint64_t> committed_{0};
    bool unsyncedCommits_ = false;  // writer thread only
    bool syncFailing_ = false;      // writer thread only
    int walPages_ = -1;             // writer thread only: the log's length after the last commit
    std::string walIdentity_;       // writer thread only: the log's identity as last noted
    std::thread thread_;
};

}  // namespace wildhop::prefs
