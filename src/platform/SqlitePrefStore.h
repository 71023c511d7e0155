#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DevLog.h"
#include "platform/PrefStore.h"

namespace wildhop {

namespace detail {
struct SqlitePrefConnection;
}  // namespace detail

/// A PrefStore kept in a SQLite file (WAL journal); each frame's writes are one transaction.
class SqlitePrefStore final : public PrefStore {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    /// Opens (or creates) the store at `path`; never fails, see below for what it does instead.
    // A corrupt or unreadable file is moved aside (renamed to "<path>.corrupt-<n>", its -wal/-shm
    // companions likewise) with one log line and the store starts empty; if even a fresh file
    // cannot be created, the store works in memory only and logs it.
    static std::unique_ptr<SqlitePrefStore> open(const std::filesystem::path& path, DevLog& log);

    /// Only open() can make one; the pass key keeps everyone else out.
    SqlitePrefStore(PassKey, std::filesystem::path path, DevLog& log);
    /// Commits whatever is still pending (as flush() does) and closes the file.
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    int32_t getInt(std::string_view key, int32_t fallback = 0) const override;
    void setInt(std::string_view key, int32_t value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    void flush() override;
    void endFrame() override;
    std::vector<std::pair<std::string, int32_t>> entries() const override;

    /// False when no file could be used and the values last only as long as this run.
    bool isPersistent() const { return conn_ != nullptr; }
    /// The file this store was opened on.
    const std::filesystem::path& path() const { return path_; }

private:
    // A value as the game sees it; `dirty` while it has not been committed to the file yet.
    struct Slot {
        int32_t value;
        bool dirty;
    };
    using Slots = std::map<std::string, Slot, std::less<>>;

    void markDirty(Slots::iterator it);
    bool commitPending();

    std::filesystem::path path_;
    DevLog& log_;
    std::unique_ptr<detail::SqlitePrefConnection> conn_;  // null when working in memory only
    Slots values_;
    std::vector<Slots::iterator> dirty_;         // slots to upsert at the next commit
    std::set<std::string, std::less<>> erased_;  // keys to delete at the next commit
    bool clearAll_ = false;                      // deleteAll() since the last commit
    bool writeFailing_ = false;                  // the last commit failed (and was logged)
};

}  // namespace wildhop
