/*
 * Does the file work around a preference store: setting it aside, restoring it, keeping its backup
 * and noting which write-ahead log is its own. Replacement files are built under a temporary name
 * and renamed into place, so the final name holds the old contents or the new. The store and its
 * companions cannot move in one rename, so moveAside() leaves a marker on disk that
 * finishInterruptedMoves() looks for. Nothing is remembered in memory between calls; the names in
 * the store's folder carry the state.
 */
#include "platform/prefs/StoreFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

namespace wildhop::prefs {

namespace fs = std::filesystem;

namespace {

// Both pieces are written by moveAside() and matched by finishInterruptedMoves(); change one and
// markers left by an earlier run are no longer found.
constexpr std::string_view kMovingMarker = ".moving";
constexpr std::string_view kAsideInfix = ".corrupt-";

std::string_view kindOf(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::character:
        case fs::file_type::block:
            return "a device";
        case fs::file_type::fifo:
            return "a pipe";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "not a regular file";
    }
}

// Looks at the name itself and not through a link, so a link to nothing still counts as there and
// its name is not taken for free.
bool isThere(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Makes a rename or a new file survive a power cut: the file's data, then the folder's entry.
void syncFile(const fs::path& path) {
    // Read-only is enough for fsync and is the only mode in which a folder can be opened, which
    // syncFolderOf() relies on. Failure is ignored: syncing is best effort.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void syncFolderOf(const fs::path& path) {
    syncFile(path.has_parent_path() ? path.parent_path() : fs::path("."));
}

bool renameIfThere(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(from, ec);
    if (!fs::exists(status)) {
        return true;
    }
    // The status is that of the name itself, so a symbolic link is refused here too and reported
    // as "not a regular file".
    if (!fs::is_regular_file(status)) {
        error = from.string() + " is " + std::string(kindOf(status.type()));
        return false;
    }
    // A POSIX rename silently replaces an existing target, so an earlier file set aside under this
    // name would be lost without this test.
    if (isThere(to)) {
        error = to.string() + " is in the way";
        return false;
    }
    fs::rename(from, to, ec);
    if (ec) {
        error = from.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// Moves the store, then its log, then its index, to `aside`; each step is a single rename, and
// the marker stays until all are done.
std::string moveAll(const fs::path& path, const fs::path& aside) {
    std::string error;
    // The store goes first: if it cannot move, its log and index stay beside it. When a cut-short
    // move is run again, a store already gone counts as moved and the companions still follow.
    if (!renameIfThere(path, aside, error)) {
        return error;
    }
    for (const std::string_view suffix : kCompanions) {
        if (!renameIfThere(withSuffix(path, suffix), withSuffix(aside, suffix), error)) {
            return error;
        }
    }
    syncFolderOf(path);
    return error;
}

}  // namespace

// Appends to the last name instead of adding a path component: "saves/prefs.db" with "-wal" gives
// "saves/prefs.db-wal".
fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += suffix;
    return out;
}

std::string unusableReason(const fs::path& path) {
    std::error_code ec;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) {
        return "its folder " + folder.string() + " does not exist";
    }
    // A path ending in a separator, such as "saves/", has an empty file name.
    if (path.filename().empty()) {
        return "it names a folder";
    }
    std::vector<fs::path> files = {path};
    for (const std::string_view suffix : kCompanions) {
        files.push_back(withSuffix(path, suffix));
    }
    for (const fs::path& file : files) {
        const fs::file_status status = fs::status(file, ec);  // through links, as SQLite goes
        if (fs::exists(status) && !fs::is_regular_file(status)) {
            return (file == path ? std::string("it") : file.string()) + " is " +
                   std::string(kindOf(status.type()));
        }
        // Following a dangling link reports "not found", the same as an absent file; only the
        // link's own status tells the two apart.
        if (!fs::exists(status) && fs::is_symlink(fs::symlink_status(file, ec))) {
            return (file == path ? std::string("it") : file.string()) + " is a link to nothing";
        }
    }
    return {};
}

bool isWritable(const fs::path& path) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // The log and its index are made beside the store, so the folder must take new files.
    if (::access(folder.c_str(), W_OK) != 0) {
        return false;
    }
    return !isThere(path) || ::access(path.c_str(), W_OK) == 0;
}

MoveAside moveAside(const fs::path& path) {
    MoveAside out;
    // A number is free only if neither the store name nor a companion name is in use. With
    // ".corrupt-1" present, the loop goes on to claim ".corrupt-2.moving", and setting out.aside
    // ends it.
    for (int n = 1; n <= 9999 && out.aside.empty(); ++n) {
        const fs::path candidate = withSuffix(path, std::string(kAsideInfix) + std::to_string(n));
        bool taken = isThere(candidate);
        for (const std::string_view suffix : kCompanions) {
            taken = taken || isThere(withSuffix(candidate, suffix));
        }
        if (taken) {
            continue;
        }
        // Claiming the name with the marker also keeps two copies of the game apart.
        const fs::path marker = withSuffix(candidate, kMovingMarker);
        // O_EXCL makes the test and the creation one step, so of two processes trying the same
        // number one gets EEXIST and moves on to the next. Other errors would repeat for each
        // number, so they end the search.
        const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            out.error =
                marker.string() + ": " + std::error_code(errno, std::generic_category()).message();
            return out;
        }
        ::close(fd);
        // The marker's folder entry has to reach the disk before the first rename; otherwise a
        // power cut could leave the store moved and its log behind with nothing to say so.
        syncFolderOf(marker);
        out.aside = candidate;
    }
    if (out.aside.empty()) {
        out.error = "no free name to move it to";
        return out;
    }
    out.error = moveAll(path, out.aside);
    // The marker stays only while a move is half done; a move that failed before its first
    // rename has nothing to finish later.
    if (out.error.empty() || !isThere(out.aside)) {
        std::error_code ec;
        fs::remove(withSuffix(out.aside, kMovingMarker), ec);
    }
    return out;
}

std::vector<fs::path> finishInterruptedMoves(const fs::path& path) {
    std::vector<fs::path> finished;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string prefix = path.filename().string() + std::string(kAsideInfix);
    std::error_code ec;
    std::vector<fs::path> markers;
    // Markers are collected first because the moves below rename and remove entries in the folder
    // being listed.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The size test demands at least one character between prefix and marker, and keeps the
        // two from matching overlapping text.
        if (name.size() > prefix.size() + kMovingMarker.size() && name.starts_with(prefix) &&
            name.ends_with(kMovingMarker)) {
            markers.push_back(entry.path());
        }
    }
    for (const fs::path& marker : markers) {
        std::string asideName = marker.filename().string();
        asideName.resize(asideName.size() - kMovingMarker.size());
        const fs::path aside = folder / asideName;
        // Files already moved are skipped as absent, so this also succeeds when only the marker's
        // removal was missed. After a failure the marker stays for the next call.
        if (moveAll(path, aside).empty()) {
            fs::remove(marker, ec);
            finished.push_back(aside);
        }
    }
    return finished;
}

std::string walIdentity(const fs::path& path) {
    constexpr size_t kHeaderBytes = 32;
    constexpr size_t kSaltOffset = 16;
    std::ifstream in(withSuffix(path, "-wal"), std::ios::binary);
    char header[kHeaderBytes];
    // A log shorter than its 32-byte header fails the read, just like a missing one, and gives the
    // empty identity.
    if (!in.read(header, kHeaderBytes)) {
        return {};
    }
    std::string out;
    for (size_t i = kSaltOffset; i < kSaltOffset + 8; ++i) {
        char hex[3];
        // The eight salt bytes become 16 hex digits. Without the cast, a byte of 0x80 or more
        // could be sign-extended and its digits cut off by the three-character buffer.
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(header[i]));
        out += hex;
    }
    return out;
}

std::string recordedWalIdentity(const fs::path& path) {
    std::ifstream in(withSuffix(path, ".wal-id"));
    std::string identity;
    std::getline(in, identity);
    return identity;
}

void recordWalIdentity(const fs::path& path, const std::string& identity) {
    const fs::path note = withSuffix(path, ".wal-id");
    const fs::path fresh = withSuffix(note, "-new");
    std::error_code ec;
    if (isThere(fresh) && !fs::is_regular_file(fs::symlink_status(fresh, ec))) {
        return;
    }
    {
        std::ofstream out(fresh, std::ios::trunc);
        out << identity << '\n';
        if (!out) {
            return;
        }
    }
    fs::rename(fresh, note, ec);
}

fs::path moveForeignLogAside(const fs::path& path, std::string& error) {
    for (int n = 1; n <= 9999; ++n) {
        const fs::path aside = withSuffix(path, ".foreign-wal-" + std::to_string(n));
        if (isThere(aside) || isThere(withSuffix(aside, "-shm"))) {
            continue;
        }
        if (!renameIfThere(withSuffix(path, "-wal"), aside, error) ||
            !renameIfThere(withSuffix(path, "-shm"), withSuffix(aside, "-shm"), error)) {
            return {};
        }
        syncFolderOf(path);
        return aside;
    }
    error = "no free name to move it to";
    return {};
}

fs::path backupPath(const fs::path& path) {
    return withSuffix(path, ".backup");
}

std::optional<std::string> writeBackup(const fs::path& path, const SavedValues& values) {
    const fs::path backup = backupPath(path);
    const fs::path fresh = withSuffix(backup, "-new");
    std::error_code ec;
    // Links are refused as well, so the backup is not written through one to a file elsewhere.
    for (const fs::path& file : {backup, fresh, withSuffix(fresh, "-journal")}) {
        const fs::file_status status = fs::symlink_status(file, ec);
        if (fs::exists(status) && !fs::is_regular_file(status)) {
            return file.string() + " is " + std::string(kindOf(status.type()));
        }
    }
    // A half-written copy from an earlier run is ours to replace.
    fs::remove(fresh, ec);
    // SQLite could take a leftover journal beside the new file for its own and roll it back into
    // it.
    fs::remove(withSuffix(fresh, "-journal"), ec);
    {
        // The block closes the connection before the file is synced and renamed. An early return
        // inside it leaves the old backup untouched and the partial file for the next run to
        // remove.
        int rc = SQLITE_OK;
        Db db = openFile(fresh, false, rc);
        if (rc != SQLITE_OK) {
            return sqliteFailure(db.get(), rc).reason;
        }
        // Only the main file is renamed below, so a checkpoint on close stays enabled and nothing
        // would be left behind in a log.
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        if (auto failure = exec(db.get(), "PRAGMA synchronous=FULL")) {
            return failure->reason;
        }
        if (auto failure = exec(db.get(), kCreateTable)) {
            return failure->reason;
        }
        if (auto failure = exec(db.get(), "BEGIN")) {
            return failure->reason;
        }
        Stmt insert;
        if (const int prc =
                prepare(db.get(), "INSERT INTO prefs(key, value) VALUES(?1, ?2)", insert);
            prc != SQLITE_OK) {
            return sqliteFailure(db.get(), prc).reason;
        }
        for (const auto& [key, value] : values) {
            // SQLITE_STATIC makes no copy of the key; its bytes belong to `values`, which outlives
            // the step.
            sqlite3_bind_text64(insert.get(), 1, key.data(), key.size(), SQLITE_STATIC,
                                SQLITE_UTF8);
            sqlite3_bind_int(insert.get(), 2, value);
            const int src = sqlite3_step(insert.get());
            sqlite3_reset(insert.get());
            if (src != SQLITE_DONE) {
                return sqliteFailure(db.get(), src).reason;
            }
        }
        if (auto failure = exec(db.get(), "COMMIT")) {
            return failure->reason;
        }
    }
    // The data must be on disk before the rename, or a power cut could leave the backup's name on
    // an incomplete file.
    syncFile(fresh);
    fs::rename(fresh, backup, ec);
    if (ec) {
        return ec.message();
    }
    syncFolderOf(backup);
    return std::nullopt;
}

bool restoreBackup(const fs::path& path, std::string& error) {
    const fs::path backup = backupPath(path);
    std::error_code ec;
    // No backup is not an error: the result is false with `error` left as it was.
    if (!fs::is_regular_file(fs::symlink_status(backup, ec))) {
        return false;
    }
    {
        // The backup is read through before anything is copied, so an unreadable one never becomes
        // the store.
        int rc = SQLITE_OK;
        Db db = openFile(backup, true, rc);
        if (rc != SQLITE_OK || readStore(db.get()).failure) {
            error = "the backup " + backup.string() + " is unreadable too";
            return false;
        }
    }
    const fs::path copy = withSuffix(path, ".restoring");
    if (isThere(copy) && !fs::is_regular_file(fs::symlink_status(copy, ec))) {
        error = copy.string() + " is in the way";
        return false;
    }
    fs::remove(copy, ec);
    fs::copy_file(backup, copy, ec);
    if (ec) {
        error = "the backup could not be copied (" + ec.message() + ")";
        return false;
    }
    syncFile(copy);
    // Tested just before the rename, which would otherwise replace a store that is already there.
    if (isThere(path)) {
        error = path.string() + " is in the way";
        fs::remove(copy, ec);
        return false;
    }
    fs::rename(copy, path, ec);
    if (ec) {
        error = "the backup could not be put in place (" + ec.message() + ")";
        return false;
    }
    syncFolderOf(path);
    return true;
}

}  // namespace wildhop::prefs
