/*
 * Keeps all values in memory and passes changes on to a writer that owns the SQLite connection.
 * open() repairs or sets aside what it finds on disk, loads the values and starts the writer; when
 * it cannot, the store works without one and changes last for this run only. Setters update
 * values_ at once and note the change in frame_, which handOver() numbers and submits as one
 * batch. Comparing the batch number in changedIn_ with the writer's committed() tells which keys
 * are still on their way to the file.
 */
#include "platform/SqlitePrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <system_error>

#include "platform/prefs/PrefFile.h"
#include "platform/prefs/StoreFiles.h"

namespace wildhop {

namespace fs = std::filesystem;
using namespace prefs;

namespace {

// At start-up another copy of the game may hold the file for a moment, so reading waits a while.
constexpr int kOpenBusyTimeoutMs = 1000;
constexpr const char* kNotSaved = "; progress will not be saved";

// A file name as a SQLite URI path: the characters that mean something in a URI are escaped.
std::string uriPath(const fs::path& path) {
    // An unescaped '?' would start the URI's query and cut the file name short. "a?b" becomes
    // "a%3Fb"; the four-byte buffer holds the percent sign, two hex digits and the terminator.
    std::string out = "file:";
    for (const char c : fs::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// An open connection with what was read through it. open() hands db to the writer if the file can
// be written; otherwise the connection closes with this object.
struct Opened {
    Db db;
    ReadResult read;
    bool readOnly = false;
};

Opened openAndRead(const fs::path& path) {
    Opened out;
    out.readOnly = !isWritable(path);
    int rc = SQLITE_OK;
    out.db = openFile(path, out.readOnly, rc);
    // SQLite can fall back to a read-only connection although the file looked writable, so the
    // connection itself is asked too.
    if (rc == SQLITE_OK && !out.readOnly && sqlite3_db_readonly(out.db.get(), "main") == 1) {
        out.readOnly = true;
    }
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(out.db.get(), kOpenBusyTimeoutMs);
        out.read = readStore(out.db.get());
    } else {
        out.read.failure = sqliteFailure(out.db.get(), rc);
    }
    // A store in a folder that takes no new files cannot make the index its log needs; without a
    // log to replay it can still be read as it stands.
    std::error_code ec;
    // A missing log makes file_size set ec, which counts as no log, just like an empty one. A log
    // with content rules out the immutable open below, which would ignore it and show old values.
    const bool noLog = fs::file_size(withSuffix(path, "-wal"), ec) == 0 || ec;
    if (out.readOnly && out.read.failure && !out.read.failure->fileIsBad && noLog &&
        fs::exists(path, ec)) {
        sqlite3* handle = nullptr;
        rc = sqlite3_open_v2((uriPath(path) + "?immutable=1").c_str(), &handle,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        // Takes ownership before rc is checked, because SQLite usually returns a handle that must
        // be closed even when opening fails.
        Db immutable(handle);
        if (rc == SQLITE_OK) {
            ReadResult read = readStore(immutable.get());
            // The second attempt replaces the first if it read the store or found the file itself
            // bad. Any other failure keeps the first reason, which is the one to report.
            if (!read.failure || read.failure->fileIsBad) {
                out.read = std::move(read);
                out.db = std::move(immutable);
            }
        }
    }
    return out;
}

// The first "<path>.bad-rows-<n>" that is free.
fs::path freeBadRowsName(const fs::path& path) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        fs::path candidate = withSuffix(path, ".bad-rows-" + std::to_string(n));
        // symlink_status makes a dangling link count as taken. A leftover journal rules a name out
        // too, since SQLite could try to roll it back into the new file. With "-1" present and
        // only a journal for "-2", the result ends in "-3".
        if (!fs::exists(fs::symlink_status(candidate, ec)) &&
            !fs::exists(fs::symlink_status(withSuffix(candidate, "-journal"), ec))) {
            return candidate;
        }
    }
}

}  // namespace

// The steps run in a fixed order: resolve the link, check the path, finish interrupted moves,
// clear away a foreign log, and only then let SQLite open the file, since opening could already
// replay that log. The result is never null; an early return leaves writer_ null, so the store
// works from memory.
std::unique_ptr<SqlitePrefStore> SqlitePrefStore::open(const fs::path& path, DevLog& log) {
    auto store = std::make_unique<SqlitePrefStore>(PassKey{}, path, log);
    const std::string shown = "Saved store " + path.string();
    std::error_code ec;

    // SQLite follows a link to the real file and keeps its log beside it; so do we.
    fs::path file = path;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        // A link that cannot be resolved leaves the given path in use. Messages and path() keep
        // the path as given, while the work on disk uses the resolved one.
        if (fs::path target = fs::canonical(path, ec); !ec) {
            file = target;
        }
    }
    if (const std::string reason = unusableReason(file); !reason.empty()) {
        store->pathUnusable_ = true;
        store->notSavingReason_ = reason;
        store->notice(shown + " cannot be used: " + reason + kNotSaved);
        return store;
    }

    std::string history;  // what happened to earlier files, for the notice
    bool mayRestore = false;
    for (const fs::path& aside : finishInterruptedMoves(file)) {
        history = "an unreadable store was being moved to " + aside.string() +
                  " when the game stopped; finished that";
        mayRestore = true;
    }
    // The backup is put back only after an interrupted move and only if nothing has taken the
    // store's name. A store that is merely missing, as on a first start, is not treated as lost.
    if (mayRestore && !fs::exists(fs::symlink_status(file, ec))) {
        std::string error;
        if (restoreBackup(file, error)) {
            history += " and restored the backup of the last good start";
        }
    }

    // A log from another store would be replayed into this one and replace it silently.
    const std::string foundLog = walIdentity(file);
    const std::string ownLog = recordedWalIdentity(file);
    // Both identities must be known to call the log foreign; if either is empty, the log stays
    // where it is.
    if (!foundLog.empty() && !ownLog.empty() && foundLog != ownLog) {
        std::string error;
        const fs::path aside = moveForeignLogAside(file, error);
        if (aside.empty()) {
            store->notSavingReason_ = "a write-ahead log of another store lies beside it";
            store->notice(shown + ": the write-ahead log beside it belongs to another store and " +
                          "could not be moved aside (" + error + ")" + kNotSaved);
            return store;
        }
        history = "the write-ahead log beside it belonged to another store; moved it to " +
                  aside.string() + " and kept the store as it was";
    }

    Opened opened = openAndRead(file);
    // Only a file that is itself bad is moved. One that failed for another reason, such as a lock,
    // may be fine next time, and a read-only one is kept as it is.
    if (opened.read.failure && opened.read.failure->fileIsBad && !opened.readOnly) {
        const std::string reason = opened.read.failure->reason;
        opened = Opened{};  // closed before it is moved
        const MoveAside moved = moveAside(file);
        if (!moved.error.empty()) {
            store->notSavingReason_ = "it is unreadable";
            store->notice(shown + " was unreadable (" + reason +
                          ") and could not be moved aside (" + moved.error + ")" + kNotSaved);
            return store;
        }
        std::string what =
            shown + " was unreadable (" + reason + "); moved it to " + moved.aside.string();
        std::string error;
        if (restoreBackup(file, error)) {
            what += " and restored the backup of the last good start";
        } else {
            what += error.empty() ? " and started fresh" : " and started fresh (" + error + ")";
        }
        // Opens the restored backup, or a new file if there was none. A second failure is not
        // repaired again: the store then runs from memory.
        opened = openAndRead(file);
        if (opened.read.failure) {
            store->notSavingReason_ = opened.read.failure->reason;
            store->notice(what + ", but it could not be opened (" + opened.read.failure->reason +
                          ")" + kNotSaved);
            return store;
        }
        store->notice(what);
    } else if (!history.empty()) {
        store->notice(shown + ": " + history);
    }

    // Reached with a failure that did not lead to a move: the file is sound but would not open, or
    // it is bad and read-only.
    if (opened.read.failure) {
        const Failure& failure = *opened.read.failure;
        store->notSavingReason_ = failure.reason;
        store->notice(shown + (failure.fileIsBad ? " is unreadable (" : " could not be opened (") +
                      failure.reason + ")" + kNotSaved);
        return store;
    }
    for (const auto& [key, value] : opened.read.values) {
        // The end hint makes loading fast when keys arrive sorted; in another order the result is
        // the same, only slower.
        store->values_.emplace_hint(store->values_.end(), key, value);
    }
    // The loaded values stay usable, but no writer is made, so later changes remain in memory.
    if (opened.readOnly) {
        store->saving_ = Saving::ReadOnly;
        store->notSavingReason_ = "it cannot be written";
        const size_t loaded = opened.read.values.size();
        std::string line = shown + " cannot be written (" + std::to_string(loaded) +
                           (loaded == 1 ? " key" : " keys") + " loaded)" + kNotSaved;
        if (opened.read.badRows > 0) {
            line += " (" + std::to_string(opened.read.badRows) +
                    " unreadable rows left out: " + opened.read.badRowsSample + ")";
        }
        store->notice(line);
        return store;
    }

    // Reading showed what the file lacks; the changes needed are only listed here and left to the
    // writer.
    WriterStart start;
    start.switchToWal = !opened.read.isWal;
    start.createTable = !opened.read.hasTable;
    if (opened.read.badRows > 0) {
        start.badRowsFile = freeBadRowsName(file);
        store->notice(shown + " had " + std::to_string(opened.read.badRows) + " unreadable row" +
                      (opened.read.badRows == 1 ? "" : "s") + " (" + opened.read.badRowsSample +
                      "); set them aside in " + start.badRowsFile.string() +
                      " and kept every other key");
    }
    start.writeBackup = true;
    // Moving is fine here because values_ already holds its own copy. The backup thus has the
    // values as loaded, before this run changes any.
    start.backup = std::move(opened.read.values);
    store->writer_ = std::make_unique<PrefWriter>(std::move(opened.db), file, std::move(start));
    store->saving_ = Saving::Yes;
    return store;
}

SqlitePrefStore::SqlitePrefStore(PassKey, fs::path path, DevLog& log)
    : path_(std::move(path)), log_(log) {}

SqlitePrefStore::~SqlitePrefStore() {
    flush();  // a caller who wants to wait out a lock says so with flushWithin() first
    // Both must be read before the writer goes: without it committed() returns 0 and
    // writeProblem() gives the start-up reason instead. A store that never had a writer lists
    // nothing, as its start notice already said that nothing is saved.
    const std::vector<std::string> unsaved = writer_ ? unsavedKeys() : std::vector<std::string>{};
    const std::string problem = writeProblem();
    writer_.reset();
    if (!unsaved.empty()) {
        std::string keys;
        for (const std::string& key : unsaved) {
            keys += (keys.empty() ? "" : ", ") + escapeKey(key);
        }
        log_.write(std::to_string(unsaved.size()) + " value" + (unsaved.size() == 1 ? "" : "s") +
                   " could not be saved to " + path_.string() + " (" + problem + "): " + keys);
    }
}

void SqlitePrefStore::notice(std::string line) {
    log_.write(line);
    notices_.push_back(std::move(line));
}

// The writer is not given the log; its lines are collected here and written on the calling thread.
void SqlitePrefStore::takeWriterNotes() {
    if (writer_) {
        for (const std::string& line : writer_->takeNotes()) {
            log_.write(line);
        }
    }
}

int32_t SqlitePrefStore::getInt(std::string_view key, int32_t fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void SqlitePrefStore::setInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else if (it->second == value) {
        return;  // already saved, or already pending, with this very value
    } else {
        it->second = value;
    }
    // One entry per key, so the last value wins: setting 3 and then 5 in a frame submits just 5.
    frame_.changes.insert_or_assign(std::string(key), value);
}

bool SqlitePrefStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SqlitePrefStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    values_.erase(it);
    // An empty optional stands for removal. It is recorded even if the key was first set this
    // frame, because an earlier batch or the file may still hold the key.
    frame_.changes.insert_or_assign(std::string(key), std::nullopt);
}

void SqlitePrefStore::deleteAll() {
    values_.clear();
    // Changes noted earlier this frame are overtaken by the wipe. Those made after it are
    // collected afresh beside clearAll.
    frame_.changes.clear();
    frame_.clearAll = true;
}

// Submits the frame's changes as the next numbered batch and returns the latest number. With
// nothing new it still returns the last one, so a caller that waits on it also covers batches sent
// earlier.
uint64_t SqlitePrefStore::handOver() {
    if (!frame_.empty()) {
        frame_.seq = ++lastSeq_;
        for (const auto& [key, value] : frame_.changes) {
            changedIn_.insert_or_assign(key, frame_.seq);
        }
        if (writer_) {
            writer_->submit(std::exchange(frame_, prefs::PrefBatch{}));
        } else {
            // Without a writer the batch is dropped, but changedIn_ keeps its keys, and as
            // committed() stays 0 they go on being listed as unsaved.
            frame_ = prefs::PrefBatch{};
        }
    }
    // Keys whose batch is in the file need no watching any more.
    if (const uint64_t done = committed(); done > prunedUpTo_) {
        std::erase_if(changedIn_, [done](const auto& entry) { return entry.second <= done; });
        prunedUpTo_ = done;
    }
    return lastSeq_;
}

void SqlitePrefStore::flush() {
    // While another process keeps the file locked, waiting would only stall the game: the writer
    // goes on trying in the background. Closing waits regardless.
    const bool blocked = writer_ && !writer_->problem().empty();
    flushWithin(blocked ? std::chrono::milliseconds(0) : kFlushWait);
}

void SqlitePrefStore::flushWithin(std::chrono::milliseconds limit) {
    const uint64_t seq = handOver();
    if (writer_) {
        // Passing true asks for synced data; waitUntilWritten() passes false and settles for a
        // commit.
        writer_->waitFor(seq, true, limit);
    }
    takeWriterNotes();
}

void SqlitePrefStore::endFrame() {
    handOver();
    takeWriterNotes();
}

bool SqlitePrefStore::waitUntilWritten(std::chrono::milliseconds limit) {
    const uint64_t seq = handOver();
    const bool done = !writer_ || writer_->waitFor(seq, false, limit);
    takeWriterNotes();
    // Without a writer there is nothing to wait for, yet the answer must be false, as the changes
    // reached no file.
    return done && writer_;
}

std::vector<std::pair<std::string, int32_t>> SqlitePrefStore::entries() const {
    return {values_.begin(), values_.end()};
}

bool SqlitePrefStore::isSaved(std::string_view key) const {
    // Changes still in frame_ have no batch number yet, and a pending wipe affects every key.
    if (frame_.clearAll || frame_.changes.find(key) != frame_.changes.end()) {
        return false;
    }
    const auto it = changedIn_.find(key);
    // For a key last changed in batch 4, this is false while committed() is 3 and true once it
    // reaches 4.
    return it == changedIn_.end() || it->second <= committed();
}

std::vector<std::string> SqlitePrefStore::unsavedKeys() const {
    std::vector<std::string> out;
    const uint64_t done = committed();
    for (const auto& [key, seq] : changedIn_) {
        // A key that is in frame_ as well is left to the loop below, so it appears once.
        if (seq > done && frame_.changes.find(key) == frame_.changes.end()) {
            out.push_back(key);
        }
    }
    for (const auto& [key, value] : frame_.changes) {
        out.push_back(key);
    }
    // Each loop yields sorted keys, but the two runs joined together are not in order.
    std::sort(out.begin(), out.end());
    return out;
}

std::string SqlitePrefStore::writeProblem() const {
    if (!writer_) {
        return notSavingReason_;
    }
    return writer_->problem();
}

}  // namespace wildhop
