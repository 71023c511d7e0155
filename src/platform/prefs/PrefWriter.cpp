#include "platform/prefs/PrefWriter.h"

#include <algorithm>
#include <utility>

#include "platform/prefs/StoreFiles.h"

namespace wildhop::prefs {

namespace fs = std::filesystem;

namespace {

// Another process may hold the file for a while; its lock is tried again this often, and a
// single try waits no longer than this, so that a stop or a flush is never held up for long.
constexpr auto kRetryEvery = std::chrono::milliseconds(100);
constexpr int kBusyTimeoutMs = 50;

}  // namespace

void PrefBatch::absorb(PrefBatch&& later) {
    if (later.clearAll) {
        clearAll = true;
        changes.clear();
    }
    for (auto& [key, value] : later.changes) {
        changes.insert_or_assign(key, value);
    }
    seq = later.seq;
}

PrefWriter::PrefWriter(Db db, fs::path path, WriterStart start)
    : db_(std::move(db)), path_(std::move(path)), start_(std::move(start)) {
    sqlite3* db_handle = db_.get();
    // Proven to be a store of ours: closing may now checkpoint into it and tidy its log away.
    sqlite3_db_config(db_handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db_handle, kBusyTimeoutMs);
    sqlite3_wal_hook(db_handle, &PrefWriter::afterCommit, this);
    thread_ = std::thread([this] { run(); });
}

PrefWriter::~PrefWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    // The statements go before the connection they belong to.
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    eraseOne_.reset();
    eraseAll_.reset();
}

void PrefWriter::submit(PrefBatch batch) {
    {
        std::lock_guard lock(mutex_);
        next_.absorb(std::move(batch));
    }
    wake_.notify_one();
}

bool PrefWriter::waitFor(uint64_t seq, bool sync, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    if (sync && seq > syncWanted_) {
        syncWanted_ = seq;
        wake_.notify_one();
    }
    return done_.wait_for(lock, limit,
                          [&] { return committed() >= seq && (!sync || synced_ >= seq); });
}

std::vector<std::string> PrefWriter::takeNotes() {
    std::lock_guard lock(mutex_);
    return std::exchange(notes_, {});
}

std::string PrefWriter::problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

void PrefWriter::note(std::string line) {
    std::lock_guard lock(mutex_);
    notes_.push_back(std::move(line));
}

void PrefWriter::run() {
    bool started = false;
    bool failing = false;
    auto retryAt = std::chrono::steady_clock::time_point{};
    PrefBatch pending;  // everything handed over and not yet committed, folded into one
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!next_.empty()) {
            if (pending.empty()) {
                std::swap(pending, next_);
            } else {
                pending.absorb(std::exchange(next_, PrefBatch{}));
            }
        }
        const bool work = !started || !pending.empty();
        if (!work) {
            if (syncWanted_ > synced_) {
                const uint64_t target = syncWanted_;
                lock.unlock();
                sync();
                lock.lock();
                synced_ = std::max(synced_, target);
                done_.notify_all();
                continue;
            }
            if (start_.writeBackup) {
                // Only when nothing is waiting: a backup never holds up the game's commits.
                lock.unlock();
                writeStartBackup();
                lock.lock();
                continue;
            }
            if (stop_) {
                break;
            }
            wake_.wait(lock);
            continue;
        }
        if (failing && !stop_ && std::chrono::steady_clock::now() < retryAt) {
            wake_.wait_until(lock, retryAt);
            continue;
        }
        lock.unlock();
        std::string failure;
        bool ok = true;
        if (!started) {
            ok = startJobs(failure);
            started = ok;
        }
        if (ok && !pending.empty()) {
            ok = commit(pending, failure);
        }
        lock.lock();
        if (ok) {
            if (!pending.empty()) {
                committed_.store(pending.seq, std::memory_order_release);
                pending = PrefBatch{};
                unsyncedCommits_ = true;
            }
            if (failing) {
                notes_.push_back("Saved store " + path_.string() + " is being saved again");
                failing = false;
                problem_.clear();
            }
        } else {
            if (!failing) {
                notes_.push_back("Could not save preferences to " + path_.string() + " (" +
                                 failure + "); keeping them in memory and retrying");
            }
            failing = true;
            problem_ = failure;
            retryAt = std::chrono::steady_clock::now() + kRetryEvery;
            if (stop_) {
                break;
            }
        }
        done_.notify_all();
    }
}

// Runs on the writer thread after each commit to the log. Whenever the log has started over,
// its new identity is noted, so that the next start can tell this store's log from a stranger's.
// The hook takes the place of SQLite's own automatic checkpoint, so it checkpoints too.
int PrefWriter::afterCommit(void* self, sqlite3* db, const char* name, int pages) {
    constexpr int kCheckpointPages = 1000;
    auto& writer = *static_cast<PrefWriter*>(self);
    if (pages <= writer.walPages_ || writer.walPages_ < 0) {
        if (std::string identity = walIdentity(writer.path_); identity != writer.walIdentity_) {
            recordWalIdentity(writer.path_, identity);
            writer.walIdentity_ = std::move(identity);
        }
    }
    writer.walPages_ = pages;
    if (pages >= kCheckpointPages) {
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    return SQLITE_OK;
}

bool PrefWriter::startJobs(std::string& failure) {
    sqlite3* db = db_.get();
    const auto fail = [&](const std::optional<Failure>& f) {
        if (f) {
            failure = f->reason;
        }
        return !f;
    };
    if (start_.switchToWal) {
        Stmt stmt;
        int rc = prepare(db, "PRAGMA journal_mode=WAL", stmt);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt.get());
        }
        if (rc != SQLITE_ROW) {
            failure = sqliteFailure(db, rc).reason;
            return false;
        }
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        if (mode == nullptr || std::string_view(mode) != "wal") {
            note("Saved store " + path_.string() +
                 " works without a write-ahead log (journal mode " + (mode ? mode : "unknown") +
                 ")");
        }
        start_.switchToWal = false;
    }
    // With the log, a commit is one append and a kill at any moment keeps every committed frame.
    if (!fail(exec(db, "PRAGMA synchronous=NORMAL"))) {
        return false;
    }
    if (start_.createTable) {
        if (!fail(exec(db, kCreateTable))) {
            return false;
        }
        start_.createTable = false;
    }
    if (!start_.badRowsFile.empty()) {
        if (!setBadRowsAside(failure)) {
            return false;
        }
        start_.badRowsFile.clear();
    }
    const std::pair<Stmt*, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_,
         "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&eraseOne_, "DELETE FROM prefs WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM prefs"},
    };
    for (const auto& [stmt, sql] : statements) {
        if (const int rc = prepare(db, sql, *stmt, SQLITE_PREPARE_PERSISTENT); rc != SQLITE_OK) {
            failure = sqliteFailure(db, rc).reason;
            return false;
        }
    }
    return true;
}

void PrefWriter::writeStartBackup() {
    if (auto problem = writeBackup(path_, start_.backup)) {
        note("Saved store " + path_.string() + " could not keep a backup (" + *problem + ")");
    }
    start_.writeBackup = false;
    start_.backup.clear();
}

// Copies the bad rows into a file of their own first and only then deletes them, so a kill in
// between leaves them twice, never nowhere.
bool PrefWriter::setBadRowsAside(std::string& failure) {
    sqlite3* db = db_.get();
    Stmt attach;
    int rc = prepare(db, "ATTACH ?1 AS aside", attach);
    if (rc == SQLITE_OK) {
        const std::string file = start_.badRowsFile.string();
        sqlite3_bind_text(attach.get(), 1, file.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(attach.get());
    }
    if (rc != SQLITE_DONE) {
        failure = sqliteFailure(db, rc).reason;
        return false;
    }
    const std::string copy = std::string(
                                 "CREATE TABLE IF NOT EXISTS aside.rows(key, value);"
                                 "INSERT INTO aside.rows SELECT key, value FROM "
                                 "main.prefs WHERE ") +
                             kBadRowCondition;
    std::optional<Failure> problem = exec(db, copy.c_str());
    exec(db, "DETACH aside");
    if (!problem) {
        problem = exec(db, (std::string("DELETE FROM prefs WHERE ") + kBadRowCondition).c_str());
    }
    if (problem) {
        failure = problem->reason;
        return false;
    }
    return true;
}

bool PrefWriter::commit(const PrefBatch& batch, std::string& failure) {
    sqlite3* db = db_.get();
    const auto run = [&](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            failure = sqlite3_errmsg(db);
        }
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE;
    };
    const auto bindKey = [&](sqlite3_stmt* stmt, std::string_view key) {
        const int rc =
            sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc != SQLITE_OK) {
            failure = sqlite3_errstr(rc);
        }
        return rc == SQLITE_OK;
    };

    bool ok = run(begin_.get());
    if (ok && batch.clearAll) {
        ok = run(eraseAll_.get());
    }
    for (auto it = batch.changes.begin(); ok && it != batch.changes.end(); ++it) {
        if (it->second) {
            ok = bindKey(upsert_.get(), it->first) &&
                 sqlite3_bind_int(upsert_.get(), 2, *it->second) == SQLITE_OK && run(upsert_.get());
        } else {
            ok = bindKey(eraseOne_.get(), it->first) && run(eraseOne_.get());
        }
    }
    ok = ok && run(commit_.get());
    if (!ok && sqlite3_get_autocommit(db) == 0) {
        sqlite3_step(rollback_.get());
        sqlite3_reset(rollback_.get());
    }
    return ok;
}

// Moves the log into the main file and syncs it; only when something was committed since the
// last time, so an idle flush neither touches the disk nor reports anything.
void PrefWriter::sync() {
    if (!unsyncedCommits_) {
        return;
    }
    sqlite3* db = db_.get();
    const int rc =
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        unsyncedCommits_ = false;
        syncFailing_ = false;
        return;
    }
    if (!syncFailing_) {
        note("Saved store " + path_.string() + " could not be synced to disk now (" +
             sqlite3_errmsg(db) + "); its changes are committed to the write-ahead log");
    }
    syncFailing_ = true;
}

}  // namespace wildhop::prefs
