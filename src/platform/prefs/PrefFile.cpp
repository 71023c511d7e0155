/*
 * Opens a SQLite preference file, proves that it is a usable store and reads its rows into memory.
 * readStore checks integrity first, then the table's shape, then reads the rows; the first step
 * that fails ends the sequence. Each step returns an empty optional on success or a Failure, whose
 * flag says whether the contents are to blame or something around the file. The same small helpers
 * for preparing, executing and describing errors also serve the code that writes the store.
 */
#include "platform/prefs/PrefFile.h"

#include <array>
#include <cstdio>

namespace wildhop::prefs {

namespace {

bool faultIsInFile(int rc) {
    // These extended codes are tested whole, before the mask below reduces them to plain
    // SQLITE_IOERR, which counts as the file's fault. SQLITE_IOERR_LOCK, for example, is 3850, and
    // 3850 & 0xff is 10, SQLITE_IOERR.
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
    // The low byte is the primary code, so variants follow their family: SQLITE_BUSY_SNAPSHOT,
    // 517, becomes 5, SQLITE_BUSY. Codes not listed, such as SQLITE_CORRUPT and SQLITE_NOTADB,
    // blame the file.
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

Failure contentFailure(std::string reason) {
    return {std::move(reason), true};
}

// The view points into memory owned by the statement and is valid only until the next step, reset
// or finalize, so callers copy what they keep. The text is fetched before its length because
// fetching may convert the value to UTF-8. NULL reads as an empty view.
std::string_view columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) {
        return {};
    }
    return {text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

std::optional<Failure> queryInt(sqlite3* db, const char* sql, int64_t& out) {
    Stmt stmt;
    if (const int rc = prepare(db, sql, stmt); rc != SQLITE_OK) {
        return sqliteFailure(db, rc);
    }
    if (const int rc = sqlite3_step(stmt.get()); rc != SQLITE_ROW) {
        return sqliteFailure(db, rc);
    }
    out = sqlite3_column_int64(stmt.get(), 0);
    return std::nullopt;
}

std::optional<Failure> checkIntegrity(sqlite3* db) {
    Stmt stmt;
    if (const int rc = prepare(db, "PRAGMA quick_check(1)", stmt); rc != SQLITE_OK) {
        return sqliteFailure(db, rc);
    }
    if (const int rc = sqlite3_step(stmt.get()); rc != SQLITE_ROW) {
        return sqliteFailure(db, rc);
    }
    // Damage is reported as text in a result row while the step itself succeeds, so the return
    // code alone does not prove the file sound.
    const std::string_view verdict = columnText(stmt.get(), 0);
    if (verdict != "ok") {
        return contentFailure("integrity check: " + std::string(verdict));
    }
    return std::nullopt;
}

// An empty file becomes a new store; anything else must hold our prefs table, column for column.
std::optional<Failure> checkSchema(sqlite3* db, bool& hasTable) {
    int64_t objects = 0;
    if (auto failure = queryInt(db, "SELECT count(*) FROM sqlite_master", objects)) {
        return failure;
    }
    // Counts objects of every kind, so a file holding just a view is not taken for a new one.
    if (objects == 0) {
        hasTable = false;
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
    hasTable = true;

    struct Column {
        std::string_view name;
        std::string_view type;
        int notNull;
        int primaryKey;
    };
    // Mirrors kCreateTable. The last number is the column's place in the primary key, counted from
    // 1, with 0 for a column outside it.
    constexpr std::array<Column, 2> expected = {
        {{"key", "TEXT", 1, 1}, {"value", "INTEGER", 1, 0}}};
    Stmt stmt;
    const char* sql =
        "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid";
    if (const int rc = prepare(db, sql, stmt); rc != SQLITE_OK) {
        return sqliteFailure(db, rc);
    }
    size_t seen = 0;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const std::string type(columnText(stmt.get(), 1));
        // The bounds test comes first because it guards expected[seen]; a third column fails
        // there. Names must match exactly, types regardless of case, so "text" passes for "TEXT".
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
    // The loop also ends on an error, so only SQLITE_DONE proves that all columns were seen.
    if (rc != SQLITE_DONE) {
        return sqliteFailure(db, rc);
    }
    // Catches a table with too few columns, whose existing ones all matched.
    if (seen != expected.size()) {
        return contentFailure("its prefs table has unexpected columns");
    }
    return std::nullopt;
}

// Every row is looked at on its own: one the game cannot use is counted and left out, the rest
// are kept.
std::optional<Failure> readRows(sqlite3* db, ReadResult& out) {
    Stmt stmt;
    if (const int rc = prepare(db, "SELECT key, value FROM prefs", stmt); rc != SQLITE_OK) {
        return sqliteFailure(db, rc);
    }
    constexpr int kSampleKeys = 3;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        // Types are asked for before any value is read, since reading can convert a column and
        // leave its reported type undefined. SQLite integers have 64 bits, so 2147483648 has the
        // right type and still fails the range test.
        const bool keyIsText = sqlite3_column_type(stmt.get(), 0) == SQLITE_TEXT;
        const bool valueIsInt = sqlite3_column_type(stmt.get(), 1) == SQLITE_INTEGER;
        const int64_t value = sqlite3_column_int64(stmt.get(), 1);
        const bool fits = value >= INT32_MIN && value <= INT32_MAX;
        if (!keyIsText || !valueIsInt || !fits) {
            // Only the first three bad keys are sampled but every bad row is counted: five bad
            // rows give three keys followed by ", ...".
            if (out.badRows < kSampleKeys) {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt.get(), 0));
                const std::string_view key(
                    bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt.get(), 0)));
                out.badRowsSample += (out.badRows == 0 ? "" : ", ") + escapeKey(key);
            }
            ++out.badRows;
            continue;
        }
        out.values.emplace(std::string(columnText(stmt.get(), 0)), static_cast<int32_t>(value));
    }
    if (rc != SQLITE_DONE) {
        return sqliteFailure(db, rc);
    }
    if (out.badRows > kSampleKeys) {
        out.badRowsSample += ", ...";
    }
    return std::nullopt;
}

}  // namespace

int prepare(sqlite3* db, const char* sql, Stmt& out, unsigned flags) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &stmt, nullptr);
    // Finalizes whatever statement out held before. On failure stmt is null, so out ends up empty.
    out.reset(stmt);
    return rc;
}

// sqlite3_errmsg describes the connection's latest call, so this must run before anything else
// uses db. Without a connection the text comes from the code alone.
Failure sqliteFailure(sqlite3* db, int rc) {
    return {db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc), faultIsInFile(rc)};
}

std::optional<Failure> exec(sqlite3* db, const char* sql) {
    if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        return sqliteFailure(db, rc);
    }
    return std::nullopt;
}

Db openFile(const std::filesystem::path& path, bool readOnly, int& rc) {
    sqlite3* handle = nullptr;
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's own locking, so two threads must not use the
    // connection at the same time.
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
        SQLITE_OPEN_NOMUTEX;
    rc = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    // SQLite usually hands back a connection even when opening fails. Db takes it over so that it
    // gets closed, and callers must judge success by rc, not by the pointer.
    Db db(handle);
    if (db) {
        // Without extended codes the first switch in faultIsInFile could not tell a locking
        // problem from other I/O errors.
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    return db;
}

ReadResult readStore(sqlite3* db) {
    ReadResult result;
    result.failure = checkIntegrity(db);
    if (!result.failure) {
        result.failure = checkSchema(db, result.hasTable);
    }
    if (!result.failure && result.hasTable) {
        result.failure = readRows(db, result);
    }
    if (!result.failure) {
        Stmt stmt;
        // A journal mode that cannot be read leaves isWal false and does not fail the read.
        if (prepare(db, "PRAGMA journal_mode", stmt) == SQLITE_OK &&
            sqlite3_step(stmt.get()) == SQLITE_ROW) {
            result.isWal = columnText(stmt.get(), 0) == "wal";
        }
    }
    // readRows can fail after storing some rows; clearing them keeps a partial store from passing
    // for a whole one.
    if (result.failure) {
        result.values.clear();
        result.badRows = 0;
        result.badRowsSample.clear();
    }
    return result;
}

std::string escapeKey(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so an escape in the output cannot be confused with text
        // from the key: "a=b" becomes "a\x3db". Bytes from 0x80 up pass unchanged, which keeps
        // UTF-8 characters whole.
        if (byte < 0x20 || byte == 0x7f || c == '\\' || c == '=') {
            // Room for the backslash, the x, two hex digits and the terminator.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace wildhop::prefs
