#include "platform/SqlitePrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <system_error>

namespace wildhop {

namespace fs = std::filesystem;

namespace detail {

struct SqliteDbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

struct SqliteStmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

using SqliteDb = std::unique_ptr<sqlite3, SqliteDbCloser>;
using SqliteStmt = std::unique_ptr<sqlite3_stmt, SqliteStmtFinalizer>;

// The open file and the statements that every frame reuses. `db` comes first so that it is closed
// after the statements have been finalized.
struct SqlitePrefConnection {
    SqliteDb db;
    SqliteStmt begin;
    SqliteStmt commit;
    SqliteStmt rollback;
    SqliteStmt upsert;
    SqliteStmt eraseOne;
    SqliteStmt eraseAll;
};

}  // namespace detail

namespace {

using detail::SqliteDb;
using detail::SqlitePrefConnection;
using detail::SqliteStmt;
using SavedValues = std::map<std::string, int32_t, std::less<>>;

// At start-up another copy of the game may hold the file for a moment, so opening waits a while;
// at the end of a frame we would rather retry next frame than stall the game.
constexpr int kOpenBusyTimeoutMs = 1000;
constexpr int kFrameBusyTimeoutMs = 20;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
    "WITHOUT ROWID";

// Why a file could not be opened, and whether the fault lies in its contents (so moving it aside
// helps) rather than around it (locked by another process, no permission, disk full...).
struct OpenFailure {
    std::string reason;
    bool fileIsBad = false;
};

struct OpenResult {
    std::unique_ptr<SqlitePrefConnection> conn;  // null on failure
    SavedValues values;
    OpenFailure failure;
    std::string journalWarning;  // set when the file could not be switched to WAL
};

bool faultIsInFile(int rc) {
    switch (rc) {
        case SQLITE_IOERR_LOCK:
        case SQLITE_IOERR_RDLOCK:
        case SQLITE_IOERR_SHMOPEN:
        case SQLITE_IOERR_SHMSIZE:
        case SQLITE_IOERR_SHMLOCK:
        case SQLITE_IOERR_SHMMAP:
        case SQLITE_IOERR_NOMEM:
        case SQLITE_IOERR_ACCESS:
            return false;
        default:
            break;
    }
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_AUTH:
        case SQLITE_INTERRUPT:
        case SQLITE_NOLFS:
            return false;
        default:
            return true;
    }
}

OpenFailure sqliteFailure(sqlite3* db, int rc) {
    return {db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc), faultIsInFile(rc)};
}

OpenFailure contentFailure(std::string reason) {
    return {std::move(reason), true};
}

int prepare(sqlite3* db, const char* sql, SqliteStmt& out, unsigned flags = 0) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &stmt, nullptr);
    out.reset(stmt);
    return rc;
}

std::string_view columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) {
        return {};
    }
    return {text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

// Runs a statement that yields a single integer, such as a count.
std::optional<OpenFailure> queryInt(sqlite3* db, const char* sql, int64_t& out) {
    SqliteStmt stmt;
    if (const int rc = prepare(db, sql, stmt); rc != SQLITE_OK) {
        return sqliteFailure(db, rc);
    }
    if (const int rc = sqlite3_step(stmt.get()); rc != SQLITE_ROW) {
        return sqliteFailure(db, rc);
    }
    out = sqlite3_column_int64(stmt.get(), 0);
    return std::nullopt;
}

std::optional<OpenFailure> checkIntegrity(sqlite3* db) {
    SqliteStmt stmt;
    if (const int rc = prepare(db, "PRAGMA quick_check(1)", stmt); rc != SQLITE_OK) {
        return sqliteFailure(db, rc);
    }
    if (const int rc = sqlite3_step(stmt.get()); rc != SQLITE_ROW) {
        return sqliteFailure(db, rc);
    }
    const std::string_view verdict = columnText(stmt.get(), 0);
    if (verdict != "ok") {
        return contentFailure("integrity check: " + std::string(verdict));
    }
    return std::nullopt;
}

// An empty file becomes a new store; anything else must hold our prefs table, column for column.
std::optional<OpenFailure> checkSchema(sqlite3* db, bool& isEmpty) {
    int64_t objects = 0;
    if (auto failure = queryInt(db, "SELECT count(*) FROM sqlite_master", objects)) {
        return failure;
    }
    isEmpty = objects == 0;
    if (isEmpty) {
        return std::nullopt;
    }
    int64_t tables = 0;
    if (auto failure = queryInt(
            db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
            tables)) {
        return failure;
    }
    if (tables != 1) {
        return contentFailure("it holds other tables but no prefs table");
    }

    struct Column {
        std::string_view name;
        std::string_view type;
        int notNull;
        int primaryKey;
    };
    constexpr std::array<Column, 2> expected = {
        {{"key", "TEXT", 1, 1}, {"value", "INTEGER", 1, 0}}};
    SqliteStmt stmt;
    const char* sql =
        "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid";
    if (const int rc = prepare(db, sql, stmt); rc != SQLITE_OK) {
        return sqliteFailure(db, rc);
    }
    size_t seen = 0;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const std::string type(columnText(stmt.get(), 1));
        const bool matches =
            seen < expected.size() && columnText(stmt.get(), 0) == expected[seen].name &&
            sqlite3_stricmp(type.c_str(), std::string(expected[seen].type).c_str()) == 0 &&
            sqlite3_column_int(stmt.get(), 2) == expected[seen].notNull &&
            sqlite3_column_int(stmt.get(), 3) == expected[seen].primaryKey;
        if (!matches) {
            return contentFailure("its prefs table has unexpected columns");
        }
        ++seen;
    }
    if (rc != SQLITE_DONE) {
        return sqliteFailure(db, rc);
    }
    if (seen != expected.size()) {
        return contentFailure("its prefs table has unexpected columns");
    }
    return std::nullopt;
}

std::optional<OpenFailure> readRows(sqlite3* db, SavedValues& out) {
    SqliteStmt stmt;
    if (const int rc = prepare(db, "SELECT key, value FROM prefs", stmt); rc != SQLITE_OK) {
        return sqliteFailure(db, rc);
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt.get(), 0) != SQLITE_TEXT) {
            return contentFailure("a key is not text");
        }
        if (sqlite3_column_type(stmt.get(), 1) != SQLITE_INTEGER) {
            return contentFailure("a value is not an integer");
        }
        const int64_t value = sqlite3_column_int64(stmt.get(), 1);
        if (value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max()) {
            return contentFailure("the value " + std::to_string(value) +
                                  " is outside the 32-bit range");
        }
        out.emplace(std::string(columnText(stmt.get(), 0)), static_cast<int32_t>(value));
    }
    if (rc != SQLITE_DONE) {
        return sqliteFailure(db, rc);
    }
    return std::nullopt;
}

std::optional<OpenFailure> exec(sqlite3* db, const char* sql) {
    if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        return sqliteFailure(db, rc);
    }
    return std::nullopt;
}

// WAL with synchronous=NORMAL: a commit is a single append to the log, and a process killed at
// any moment leaves every committed frame readable.
std::optional<OpenFailure> configure(sqlite3* db, std::string& journalWarning) {
    SqliteStmt stmt;
    if (const int rc = prepare(db, "PRAGMA journal_mode=WAL", stmt); rc != SQLITE_OK) {
        return sqliteFailure(db, rc);
    }
    if (const int rc = sqlite3_step(stmt.get()); rc != SQLITE_ROW) {
        return sqliteFailure(db, rc);
    }
    if (const std::string_view mode = columnText(stmt.get(), 0); mode != "wal") {
        journalWarning = std::string(mode);
    }
    if (auto failure = exec(db, "PRAGMA synchronous=NORMAL")) {
        return failure;
    }
    return exec(db, kCreateTable);
}

std::optional<OpenFailure> prepareFrameStatements(sqlite3* db, SqlitePrefConnection& conn) {
    const std::pair<SqliteStmt*, const char*> statements[] = {
        {&conn.begin, "BEGIN IMMEDIATE"},
        {&conn.commit, "COMMIT"},
        {&conn.rollback, "ROLLBACK"},
        {&conn.upsert,
         "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&conn.eraseOne, "DELETE FROM prefs WHERE key = ?1"},
        {&conn.eraseAll, "DELETE FROM prefs"},
    };
    for (const auto& [stmt, sql] : statements) {
        if (const int rc = prepare(db, sql, *stmt, SQLITE_PREPARE_PERSISTENT); rc != SQLITE_OK) {
            return sqliteFailure(db, rc);
        }
    }
    return std::nullopt;
}

// Opens `path` and reads it whole. Nothing is written to the file until it has proven to be a
// readable store of ours, so a bad file is moved aside exactly as it was found.
OpenResult tryOpen(const fs::path& path) {
    OpenResult result;
    sqlite3* handle = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteDb db(handle);
    if (rc != SQLITE_OK) {
        result.failure = sqliteFailure(db.get(), rc);
        return result;
    }
    auto conn = std::make_unique<SqlitePrefConnection>();
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kOpenBusyTimeoutMs);
    // Closing an unproven file must neither checkpoint into it nor delete its WAL.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    bool isEmpty = false;
    std::optional<OpenFailure> failure = checkIntegrity(db.get());
    if (!failure) {
        failure = checkSchema(db.get(), isEmpty);
    }
    if (!failure && !isEmpty) {
        failure = readRows(db.get(), result.values);
    }
    if (!failure) {
        failure = configure(db.get(), result.journalWarning);
    }
    if (!failure) {
        failure = prepareFrameStatements(db.get(), *conn);
    }
    if (failure) {
        result.failure = std::move(*failure);
        result.values.clear();
        return result;
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db.get(), kFrameBusyTimeoutMs);
    conn->db = std::move(db);
    result.conn = std::move(conn);
    return result;
}

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += suffix;
    return out;
}

constexpr std::array<std::string_view, 2> kCompanions = {"-wal", "-shm"};

bool existsWithCompanions(const fs::path& path) {
    std::error_code ec;
    if (fs::exists(path, ec)) {
        return true;
    }
    return std::any_of(kCompanions.begin(), kCompanions.end(), [&](std::string_view suffix) {
        return fs::exists(withSuffix(path, suffix), ec);
    });
}

struct MoveAside {
    fs::path aside;
    std::string error;  // empty when the move worked
};

// Renames the file to the first free "<path>.corrupt-<n>", its companions alongside. A companion
// left behind would be replayed into the fresh store, so one that cannot be moved is deleted.
MoveAside moveAside(const fs::path& path) {
    MoveAside out;
    for (int n = 1; n <= 9999 && out.aside.empty(); ++n) {
        fs::path candidate = withSuffix(path, ".corrupt-" + std::to_string(n));
        if (!existsWithCompanions(candidate)) {
            out.aside = std::move(candidate);
        }
    }
    if (out.aside.empty()) {
        out.error = "no free name to move it to";
        return out;
    }
    std::error_code ec;
    fs::rename(path, out.aside, ec);
    if (ec) {
        out.error = ec.message();
        return out;
    }
    for (const std::string_view suffix : kCompanions) {
        const fs::path companion = withSuffix(path, suffix);
        if (!fs::exists(companion, ec)) {
            continue;
        }
        fs::rename(companion, withSuffix(out.aside, suffix), ec);
        if (ec && !fs::remove(companion, ec)) {
            out.error = companion.string() + ": " + ec.message();
            return out;
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::open(const fs::path& path, DevLog& log) {
    auto store = std::make_unique<SqlitePrefStore>(PassKey{}, path, log);
    const std::string shown = path.string();
    const std::string memoryOnly = "; preferences stay in memory only this run";
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
    }

    OpenResult opened = tryOpen(path);
    if (!opened.conn) {
        const OpenFailure first = std::move(opened.failure);
        if (!first.fileIsBad) {
            log.write("Saved store " + shown + " could not be opened (" + first.reason + ")" +
                      memoryOnly);
            return store;
        }
        const MoveAside moved = moveAside(path);
        if (!moved.error.empty()) {
            log.write("Saved store " + shown + " was unreadable (" + first.reason +
                      ") and could not be moved aside (" + moved.error + ")" + memoryOnly);
            return store;
        }
        opened = tryOpen(path);
        if (!opened.conn) {
            log.write("Saved store " + shown + " was unreadable (" + first.reason +
                      "); moved it to " + moved.aside.string() +
                      ", but a fresh one could not be created (" + opened.failure.reason + ")" +
                      memoryOnly);
            return store;
        }
        log.write("Saved store " + shown + " was unreadable (" + first.reason + "); moved it to " +
                  moved.aside.string() + " and started fresh");
    }
    if (!opened.journalWarning.empty()) {
        log.write("Saved store " + shown + " works without a write-ahead log (journal mode " +
                  opened.journalWarning + ")");
    }
    store->conn_ = std::move(opened.conn);
    for (auto& [key, value] : opened.values) {
        store->values_.emplace_hint(store->values_.end(), key, Slot{value, false});
    }
    return store;
}

SqlitePrefStore::SqlitePrefStore(PassKey, fs::path path, DevLog& log)
    : path_(std::move(path)), log_(log) {}

SqlitePrefStore::~SqlitePrefStore() {
    flush();
}

int32_t SqlitePrefStore::getInt(std::string_view key, int32_t fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second.value;
}

void SqlitePrefStore::setInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Slot{value, false}).first;
    } else if (it->second.value == value) {
        return;  // already saved, or already pending, with this very value
    } else {
        it->second.value = value;
    }
    markDirty(it);
}

bool SqlitePrefStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SqlitePrefStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    if (it->second.dirty) {
        dirty_.erase(std::find(dirty_.begin(), dirty_.end(), it));
    }
    values_.erase(it);
    if (conn_) {
        erased_.emplace(key);
    }
}

void SqlitePrefStore::deleteAll() {
    values_.clear();
    dirty_.clear();
    erased_.clear();
    clearAll_ = conn_ != nullptr;
}

void SqlitePrefStore::flush() {
    if (!conn_ || !commitPending()) {
        return;
    }
    sqlite3* db = conn_->db.get();
    const int rc =
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        log_.write("Saved store " + path_.string() + " could not be synced to disk now (" +
                   sqlite3_errmsg(db) + "); its changes are committed to the write-ahead log");
    }
}

void SqlitePrefStore::endFrame() {
    commitPending();
}

std::vector<std::pair<std::string, int32_t>> SqlitePrefStore::entries() const {
    std::vector<std::pair<std::string, int32_t>> out;
    out.reserve(values_.size());
    for (const auto& [key, slot] : values_) {
        out.emplace_back(key, slot.value);
    }
    return out;
}

void SqlitePrefStore::markDirty(Slots::iterator it) {
    if (conn_ && !it->second.dirty) {
        it->second.dirty = true;
        dirty_.push_back(it);
    }
}

// Writes every pending change in one transaction. On failure everything is rolled back and stays
// pending, so the next frame tries the whole lot again; a run of failures is logged once.
bool SqlitePrefStore::commitPending() {
    if (!conn_ || (!clearAll_ && erased_.empty() && dirty_.empty())) {
        return true;
    }
    sqlite3* db = conn_->db.get();
    std::string failure;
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
    const auto bindValue = [&](sqlite3_stmt* stmt, int32_t value) {
        const int rc = sqlite3_bind_int(stmt, 2, value);
        if (rc != SQLITE_OK) {
            failure = sqlite3_errstr(rc);
        }
        return rc == SQLITE_OK;
    };

    bool ok = run(conn_->begin.get());
    if (ok && clearAll_) {
        ok = run(conn_->eraseAll.get());
    }
    for (auto it = erased_.begin(); ok && it != erased_.end(); ++it) {
        ok = bindKey(conn_->eraseOne.get(), *it) && run(conn_->eraseOne.get());
    }
    sqlite3_stmt* upsert = conn_->upsert.get();
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        ok = bindKey(upsert, (*it)->first) && bindValue(upsert, (*it)->second.value) && run(upsert);
    }
    ok = ok && run(conn_->commit.get());

    if (!ok) {
        if (sqlite3_get_autocommit(db) == 0) {
            sqlite3_step(conn_->rollback.get());
            sqlite3_reset(conn_->rollback.get());
        }
        if (!writeFailing_) {
            log_.write("Could not save preferences to " + path_.string() + " (" + failure +
                       "); keeping them in memory and retrying every frame");
            writeFailing_ = true;
        }
        return false;
    }
    for (const auto it : dirty_) {
        it->second.dirty = false;
    }
    dirty_.clear();
    erased_.clear();
    clearAll_ = false;
    if (writeFailing_) {
        log_.write("Saved store " + path_.string() + " is being saved again");
        writeFailing_ = false;
    }
    return true;
}

}  // namespace wildhop
