#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wildhop::prefs {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

using SavedValues = std::map<std::string, int32_t, std::less<>>;

/// The store's one table. Existing saved files hold exactly this; it must not change.
inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
    "WITHOUT ROWID";

/// Rows the game cannot use: a key that is not text, a value that is not a 32-bit integer.
inline constexpr const char* kBadRowCondition =
    "typeof(key) <> 'text' OR typeof(value) <> 'integer' OR value < -2147483648 OR "
    "value > 2147483647";

/// Why a file could not be used, and whether the fault lies in its contents (so setting it
/// aside helps) rather than around it (locked by another process, no permission, disk full...).
struct Failure {
    std::string reason;
    bool fileIsBad = false;
};

/// What reading a store file found.
struct ReadResult {
    SavedValues values;
    int badRows = 0;            // rows left out of `values` (see kBadRowCondition)
    std::string badRowsSample;  // a few of their keys, escaped, for the message
    bool hasTable = false;      // false for an empty (new) file
    bool isWal = false;         // already in write-ahead-log mode
    std::optional<Failure> failure;
};

int prepare(sqlite3* db, const char* sql, Stmt& out, unsigned flags = 0);
Failure sqliteFailure(sqlite3* db, int rc);
std::optional<Failure> exec(sqlite3* db, const char* sql);

/// Opens `path` for reading and, unless `readOnly`, writing (never creating anything but the
/// file itself). Closing an unproven file neither checkpoints into it nor deletes its log.
Db openFile(const std::filesystem::path& path, bool readOnly, int& rc);

/// Checks and reads a whole store: integrity, table shape, every row. Writes nothing.
ReadResult readStore(sqlite3* db);

/// A key as it can be shown on one line: control bytes, a backslash and "=" escaped as \xNN.
std::string escapeKey(std::string_view key);

}  // namespace wildhop::prefs
