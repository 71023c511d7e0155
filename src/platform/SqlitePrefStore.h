#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DevLog.h"
#include "platform/PrefStore.h"
#include "platform/prefs/PrefWriter.h"

namespace wildhop {

/// A PrefStore kept in a SQLite file (write-ahead log). Reads come from memory; each frame's
/// writes go to a writer thread, which commits them in order, so a frame never waits on the
/// disk. flush() (and closing) waits until everything is in the file and synced.
class SqlitePrefStore final : public PrefStore {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    /// How long a flush or the close waits for the file before giving up (the values stay
    /// pending and are reported).
    static constexpr std::chrono::milliseconds kFlushWait{2000};

    /// What reaches the disk this run.
    enum class Saving {
        Yes,       // every change
        ReadOnly,  // the file was read but cannot be written: changes last this run only
        No,        // nothing could be read or written: the store starts empty, in memory only
    };

    /// Opens (or creates) the store at `path`; never fails, see notices() for what it did
    /// instead. Nothing but a regular file is ever moved or replaced: a path that is a folder, a
    /// device or a pipe, or whose folder does not exist, is left alone (pathUnusable()). A file
    /// that cannot be written is read and kept as it is. Rows the game cannot use are set aside
    /// in "<path>.bad-rows-<n>" and every other key is kept. A corrupt file is set aside as
    /// "<path>.corrupt-<n>" with its companions, and the backup of the last good start
    /// ("<path>.backup") takes its place when there is one.
    static std::unique_ptr<SqlitePrefStore> open(const std::filesystem::path& path, DevLog& log);

    /// Only open() can make one; the pass key keeps everyone else out.
    SqlitePrefStore(PassKey, std::filesystem::path path, DevLog& log);
    /// Flushes (see flush()), logs what could not be saved, and closes the file.
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    int32_t getInt(std::string_view key, int32_t fallback = 0) const override;
    void setInt(std::string_view key, int32_t value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    /// Waits (at most kFlushWait) until every change is committed and synced into the file; does
    /// not wait while the file is locked by another process (the writer keeps trying).
    void flush() override;
    /// As flush(), waiting at most `limit` in any case.
    void flushWithin(std::chrono::milliseconds limit);
    /// Hands this frame's changes to the writer; never waits.
    void endFrame() override;
    std::vector<std::pair<std::string, int32_t>> entries() const override;

    /// False when no change can reach a file this run.
    bool isPersistent() const { return writer_ != nullptr; }
    Saving saving() const { return saving_; }
    /// True when the path cannot hold a store at all (see open()); nothing was touched.
    bool pathUnusable() const { return pathUnusable_; }
    /// What the player should hear about the store at start, one line each (also logged): it
    /// cannot be used or written, it was set aside, restored, or had rows set aside.
    const std::vector<std::string>& notices() const { return notices_; }

    /// Hands the pending changes over and waits, at most `limit`, until they are committed
    /// (not necessarily synced). True when they are.
    bool waitUntilWritten(std::chrono::milliseconds limit = kFlushWait);
    /// Whether `key`'s current value (or its absence) is what the file holds.
    bool isSaved(std::string_view key) const;
    /// The keys whose current value (or removal) has not reached the file, sorted.
    std::vector<std::string> unsavedKeys() const;
    /// Why changes are not reaching the file now; empty while they are.
    std::string writeProblem() const;

    /// The file this store was opened on.
    const std::filesystem::path& path() const { return path_; }

private:
    void notice(std::string line);
    void takeWriterNotes();
    uint64_t committed() const { return writer_ ? writer_->committed() : 0; }
    uint64_t handOver();

    std::filesystem::path path_;
    DevLog& log_;
    std::map<std::string, int32_t, std::less<>> values_;
    prefs::PrefBatch frame_;  // this frame's changes
    // The last batch that changed each key, for keys whose batch may not be committed yet.
    std::map<std::string, uint64_t, std::less<>> changedIn_;
    uint64_t lastSeq_ = 0;
    uint64_t prunedUpTo_ = 0;
    std::unique_ptr<prefs::PrefWriter> writer_;  // null when nothing reaches a file
    Saving saving_ = Saving::No;
    bool pathUnusable_ = false;
    std::string notSavingReason_;
    std::vector<std::string> notices_;
};

}  // namespace wildhop
