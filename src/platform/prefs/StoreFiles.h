#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PrefFile.h"

namespace wildhop::prefs {

/// The files SQLite keeps beside a store in write-ahead-log mode.
inline constexpr std::array<std::string_view, 2> kCompanions = {"-wal", "-shm"};

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix);

/// Empty when `path` can hold a store: its folder exists, and the store and its companions are
/// each a regular file or absent. Otherwise why not, as a short phrase.
std::string unusableReason(const std::filesystem::path& path);

/// Whether this process may write the file (or create it, when absent) and its companions.
bool isWritable(const std::filesystem::path& path);

struct MoveAside {
    std::filesystem::path aside;
    std::string error;  // empty when the move worked
};

/// Renames a bad store to the first free "<path>.corrupt-<n>", its companions alongside. A
/// marker "<aside>.moving" is made first and removed last, so a move cut short by a kill is
/// finished by finishInterruptedMoves() before anything opens the store again: the store and
/// its write-ahead log always end up side by side.
MoveAside moveAside(const std::filesystem::path& path);

/// Completes every move aside of `path` that was interrupted. Returns the asides completed.
std::vector<std::filesystem::path> finishInterruptedMoves(const std::filesystem::path& path);

/// A write-ahead log's identity: the salts in its header, which change each time the log starts
/// over. Empty when there is no log or it has no header yet.
std::string walIdentity(const std::filesystem::path& path);
/// The identity of the last log the store's writer wrote (kept in "<path>.wal-id"), or empty.
std::string recordedWalIdentity(const std::filesystem::path& path);
/// Notes `identity` as the store's own log, replacing the earlier note whole.
void recordWalIdentity(const std::filesystem::path& path, const std::string& identity);
/// Renames a log that belongs to another store (and its index) to the first free
/// "<path>.foreign-wal-<n>", so it is never replayed into this one. Returns the new name, or
/// empty (and `error`) when it could not be moved.
std::filesystem::path moveForeignLogAside(const std::filesystem::path& path, std::string& error);

/// Where the copy of the store as it was at the last good start is kept.
std::filesystem::path backupPath(const std::filesystem::path& path);

/// Writes `values` as a store file of its own at backupPath(path), through a temporary that
/// replaces the old backup whole. Returns what went wrong, if anything.
std::optional<std::string> writeBackup(const std::filesystem::path& path,
                                       const SavedValues& values);

/// When a readable backup exists, copies it to `path` (which must be absent), whole or not at
/// all. Returns true when it did.
bool restoreBackup(const std::filesystem::path& path, std::string& error);

}  // namespace wildhop::prefs
