/*
 * Checks the preference stores, first with one set of rules run on both the in-memory and the
 * SQLite store, then with scripted call sequences that use the in-memory store as the reference.
 * The remaining store tests cover SQLite alone: blocked writes, unusable paths, killed writers,
 * damaged files and backups. Changes can be read back at once but reach the file later, so tests
 * wait, flush or close the store before they look at the disk. Each test works in its own
 * temporary folder and reads the DevLog, where an empty log means that nothing went wrong. The
 * last tests cover the choice of the data folder from the environment.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/DataPaths.h"
#include "platform/DevLog.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"
#include "platform/SqlitePrefStore.h"
#include "platform/prefs/PrefFile.h"
#include "platform/prefs/StoreFiles.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, int32_t>>;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A fresh folder under the system temp folder, removed with everything in it afterwards.
class TempDir {
public:
    // mkdtemp writes the chosen name over the X's in the string's own buffer. When it fails, path_
    // stays empty, and the tests assert on that before they go on.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "wildhop-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) {
            fs::remove_all(path_, ec);
        }
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A plain SQLite connection, for making files the store has to cope with and for holding locks.
class RawDb {
public:
    // The handle is kept even when opening fails, because SQLite may hand one out that still has
    // to be closed. A failed open then shows up as exec returning false.
    explicit RawDb(const fs::path& path) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        db_.reset(db);
    }
    // The SQL may hold several statements. A transaction begun here stays open after the call
    // returns, which is how tests hold a lock until a later exec ends it.
    bool exec(const std::string& sql) {
        return sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    struct Closer {
        // Closing also rolls back a transaction left open, so a lock never outlives its RawDb.
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    std::unique_ptr<sqlite3, Closer> db_;
};

// A file that cannot be opened reads as an empty string, so a comparison with non-empty bytes also
// proves that the file exists.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated. The distribution
// draws int because the standard does not allow char types there.
std::string randomBytes(size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string out(count, '\0');
    for (char& c : out) {
        c = static_cast<char>(byte(rng));
    }
    return out;
}

// On an error file_size returns the largest value, so it is replaced by 0. A missing log and an
// empty one therefore count the same.
uintmax_t sizeOrZero(const fs::path& path) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// Appends to the file name itself, where the / operator would start a new path component:
// "prefs.sqlite3" with "-wal" gives "prefs.sqlite3-wal".
fs::path withSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += suffix;
    return out;
}

// Counts lines, not occurrences: a line that holds the text twice still counts once.
size_t linesContaining(const DevLog& log, std::string_view text) {
    return static_cast<size_t>(std::count_if(
        log.lines().begin(), log.lines().end(),
        [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

std::string joined(const DevLog& log) {
    std::string out;
    for (const std::string& line : log.lines()) {
        out += line + "\n";
    }
    return out;
}

// Keys that would break a store splicing them into SQL, or mangling bytes on the way.
const std::vector<std::string>& awkwardKeys() {
    // The key with a NUL byte needs its length spelled out (3 + 1 + 6 = 10), since a plain literal
    // would end at the NUL.
    static const std::vector<std::string> keys = {
        "it's",
        "say \"hi\"",
        "two  spaces ",
        " leading",
        "ключ",
        "日本語のキー",
        "frog 🐸",
        "'); DROP TABLE prefs; --",
        "50%_off",
        "",
        std::string("nul\0inside", 10),
        "line\nbreak",
    };
    return keys;
}

// ---------------------------------------------------------------------------------------------
// The behaviour every PrefStore shares, checked on both implementations.

struct MemoryBacked {
    // The folder and the log go unused; the parameters are there so that the fixture can call both
    // backings in the same way.
    static std::unique_ptr<PrefStore> make(const fs::path&, DevLog&) {
        return std::make_unique<MemoryPrefStore>();
    }
};

struct SqliteBacked {
    static std::unique_ptr<PrefStore> make(const fs::path& dir, DevLog& log) {
        return SqlitePrefStore::open(dir / "prefs.sqlite3", log);
    }
};

struct BackingNames {
    // GoogleTest calls this for each type to name the suite. Whatever is not MemoryBacked is
    // called "Sqlite", so a further backing needs a branch of its own.
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryBacked> ? "Memory" : "Sqlite";
    }
};

template <typename Backing>
class PrefStoreContractTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }
    // Runs before the members are destroyed, so it covers what was logged during the test but not
    // what closing the store might add.
    void TearDown() override { EXPECT_TRUE(log_.lines().empty()) << joined(log_); }

    // The order of these members matters: store_ is built from the folder and the log, and it is
    // destroyed before them, so both still exist while the store closes.
    TempDir dir_;
    DevLog log_;
    std::unique_ptr<PrefStore> store_ = Backing::make(dir_.path(), log_);
};

using Backings = ::testing::Types<MemoryBacked, SqliteBacked>;
TYPED_TEST_SUITE(PrefStoreContractTest, Backings, BackingNames);

TYPED_TEST(PrefStoreContractTest, UnwrittenKeyReadsAsFallbackWithoutBeingCreated) {
    // The base class depends on the template parameter, so its members are only found through
    // this->.
    PrefStore& store = *this->store_;
    EXPECT_EQ(store.getInt("best_time"), 0);
    EXPECT_EQ(store.getInt("best_time", -7), -7);
    EXPECT_FALSE(store.hasKey("best_time"));
    // Ends a frame after the reads, so a fallback wrongly queued as a write would show up in
    // entries().
    store.endFrame();
    EXPECT_TRUE(store.entries().empty());
}

TYPED_TEST(PrefStoreContractTest, WrittenValuesReadBackAndOverwrite) {
    PrefStore& store = *this->store_;
    store.setInt("coins", 5);
    // The value must be readable before the frame has ended, and the fallback 99 must not win over
    // it.
    EXPECT_EQ(store.getInt("coins", 99), 5);
    store.endFrame();
    store.setInt("coins", -3);
    EXPECT_EQ(store.getInt("coins"), -3);
    // A stored 0 is a real value, not a missing one: the key exists and the fallback 9 is ignored.
    store.setInt("zero", 0);
    EXPECT_TRUE(store.hasKey("zero"));
    EXPECT_EQ(store.getInt("zero", 9), 0);
    store.setInt("low", kMin);
    store.setInt("high", kMax);
    store.endFrame();
    EXPECT_EQ(store.entries(),
              (Entries{{"coins", -3}, {"high", kMax}, {"low", kMin}, {"zero", 0}}));
}

TYPED_TEST(PrefStoreContractTest, DeleteKeyRemovesOnlyThatKey) {
    PrefStore& store = *this->store_;
    store.setInt("lives", 3);
    store.setInt("world", 2);
    store.endFrame();
    store.deleteKey("lives");
    // Deleting a key that was never written must be harmless and must not create it.
    store.deleteKey("never_written");
    EXPECT_FALSE(store.hasKey("lives"));
    EXPECT_EQ(store.getInt("lives", 42), 42);
    EXPECT_EQ(store.getInt("world"), 2);
    store.endFrame();
    // The key is written again after its deletion was committed, and entries() must show it
    // without waiting for the end of the frame.
    store.setInt("lives", 1);
    EXPECT_EQ(store.entries(), (Entries{{"lives", 1}, {"world", 2}}));
}

TYPED_TEST(PrefStoreContractTest, DeleteAllEmptiesTheStoreAndItStaysUsable) {
    PrefStore& store = *this->store_;
    store.setInt("a", 1);
    store.endFrame();
    // "a" belongs to a finished frame while "b" is still pending, so deleteAll has to drop both
    // kinds.
    store.setInt("b", 2);
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_TRUE(store.entries().empty());
    store.setInt("c", 3);
    store.endFrame();
    EXPECT_EQ(store.entries(), (Entries{{"c", 3}}));
}

TYPED_TEST(PrefStoreContractTest, EntriesAreSortedByKeyBytes) {
    PrefStore& store = *this->store_;
    // The keys go in unsorted, each with its length in bytes as the value. "é" gets 2, as it takes
    // two bytes in UTF-8.
    for (const char* key : {"é", "b", "", "aa", "B", "a b", "a"}) {
        store.setInt(key, static_cast<int32_t>(std::string_view(key).size()));
    }
    store.endFrame();
    // UTF-8 lead bytes sort after ASCII, so byte order puts "é" last.
    EXPECT_EQ(store.entries(),
              (Entries{{"", 0}, {"B", 1}, {"a", 1}, {"a b", 3}, {"aa", 2}, {"b", 1}, {"é", 2}}));
}

TYPED_TEST(PrefStoreContractTest, AwkwardKeysAreKeptApart) {
    PrefStore& store = *this->store_;
    const auto& keys = awkwardKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        // Values start at 100, so none of them can be mistaken for the fallback -1 or for a
        // default 0.
        store.setInt(keys[i], static_cast<int32_t>(i) + 100);
    }
    store.endFrame();
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.getInt(keys[i], -1), static_cast<int32_t>(i) + 100) << "key #" << i;
    }
    // An equal count shows that no two keys were merged into one.
    EXPECT_EQ(store.entries().size(), keys.size());
    EXPECT_FALSE(store.hasKey("nul"));  // the key with a NUL byte is not cut short
}

// ---------------------------------------------------------------------------------------------
// Sequences of calls, run on the SQLite store and on the in-memory one as the reference: both
// must agree before and after the SQLite store is closed and opened again.

struct Op {
    // The kind decides which of the other fields count: Set reads key and value, Delete reads only
    // the key, and the rest read neither.
    enum Kind { Set, Delete, DeleteAll, EndFrame, Flush } kind;
    std::string key;
    int32_t value = 0;
};

Op set(std::string key, int32_t value) {
    return {Op::Set, std::move(key), value};
}
Op erase(std::string key) {
    return {Op::Delete, std::move(key)};
}
const Op kDeleteAll{Op::DeleteAll, {}};
const Op kEndFrame{Op::EndFrame, {}};
const Op kFlush{Op::Flush, {}};

// The switch names each kind and has no default, so a compiler can warn when a new kind is added
// but not handled here.
void runOps(PrefStore& store, const std::vector<Op>& ops) {
    for (const Op& op : ops) {
        switch (op.kind) {
            case Op::Set:
                store.setInt(op.key, op.value);
                break;
            case Op::Delete:
                store.deleteKey(op.key);
                break;
            case Op::DeleteAll:
                store.deleteAll();
                break;
            case Op::EndFrame:
                store.endFrame();
                break;
            case Op::Flush:
                store.flush();
                break;
        }
    }
}

struct Script {
    const char* name;
    std::vector<Op> ops;
};

class PrefStoreScriptTest : public ::testing::TestWithParam<Script> {};

TEST_P(PrefStoreScriptTest, SqliteStoreMatchesMemoryStoreAcrossReopen) {
    const Script& script = GetParam();
    MemoryPrefStore reference;
    // The in-memory store runs the same script first, and its entries become the expected result.
    // A script therefore needs no expected values of its own.
    runOps(reference, script.ops);
    const Entries expected = reference.entries();

    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const fs::path path = dir.path() / "prefs.sqlite3";
    DevLog log;
    auto store = SqlitePrefStore::open(path, log);
    runOps(*store, script.ops);
    EXPECT_EQ(store->entries(), expected) << "before reopening";
    // Closing has to commit whatever the script left pending, and it must happen before the
    // reopening below so that the second store reads only what reached the file.
    store.reset();

    auto reopened = SqlitePrefStore::open(path, log);
    EXPECT_EQ(reopened->entries(), expected) << "after reopening";
    EXPECT_TRUE(log.lines().empty()) << joined(log);
}

// Each script aims at one way in which pending changes can combine. In
// DeleteAfterUncommittedDeleteAll, a = 1 is already committed when everything is deleted, then a =
// 2 is set and erased and b = 3 is set. Only b = 3 may remain, and the old a = 1 must not come
// back after reopening.
INSTANTIATE_TEST_SUITE_P(
    Scripts, PrefStoreScriptTest,
    ::testing::Values(
        Script{"CommittedFramesSurvive",
               {set("a", 1), set("b", 2), kEndFrame, set("c", 3), set("a", -1), kEndFrame}},
        Script{"DestructorCommitsWritesWithoutEndFrame",
               {set("a", 1), kEndFrame, set("b", 2), set("a", 5), erase("a")}},
        Script{"OverwritesWithinAndAcrossFrames",
               {set("a", 1), set("a", 2), kEndFrame, set("a", 3), kEndFrame, set("a", 4)}},
        Script{"SetThenDeleteInOneFrame",
               {set("a", 1), kEndFrame, set("b", 2), erase("b"), erase("a"), kEndFrame}},
        Script{"DeleteThenRewriteTheSameValue", {set("a", 7), kEndFrame, erase("a"), set("a", 7)}},
        Script{
            "DeleteAllThenRewriteInOneFrame",
            {set("a", 1), set("b", 2), kEndFrame, kDeleteAll, set("c", 3), set("a", 1), kEndFrame}},
        Script{"DeleteAllLeftForTheDestructor", {set("a", 1), kEndFrame, kDeleteAll}},
        Script{"DeleteAfterUncommittedDeleteAll",
               {set("a", 1), kEndFrame, kDeleteAll, set("a", 2), erase("a"), set("b", 3)}},
        Script{"FlushesBetweenFrames",
               {set("a", 1), kFlush, set("a", 2), erase("a"), set("b", kMin), kFlush,
                set("c", kMax), kEndFrame, kFlush}}),
    [](const ::testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// What only the SQLite store does: files, failures and recovery.

class SqlitePrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }

    // Opens the same path each time, so a test closes one store and calls this again to see what
    // was really saved.
    std::unique_ptr<SqlitePrefStore> open() { return SqlitePrefStore::open(path_, log_); }

    // path_ is built from dir_, so dir_ has to be declared first.
    TempDir dir_;
    fs::path path_ = dir_.path() / "prefs.sqlite3";
    DevLog log_;
};

TEST_F(SqlitePrefStoreTest, AwkwardKeysSurviveReopen) {
    const auto& keys = awkwardKeys();
    {
        auto store = open();
        for (size_t i = 0; i < keys.size(); ++i) {
            // The formula gives -10, -7, -4, -1, 2 and so on, which puts negative values through
            // the file as well.
            store->setInt(keys[i], static_cast<int32_t>(i) * 3 - 10);
        }
        store->endFrame();
    }
    auto store = open();
    for (size_t i = 0; i < keys.size(); ++i) {
        // None of the stored values equals kMin, so a lost key cannot pass by reading as its
        // fallback.
        EXPECT_EQ(store->getInt(keys[i], kMin), static_cast<int32_t>(i) * 3 - 10) << "key #" << i;
    }
    EXPECT_EQ(store->entries().size(), keys.size());
    EXPECT_TRUE(log_.lines().empty()) << joined(log_);
}

TEST_F(SqlitePrefStoreTest, FlushPutsCommittedValuesIntoTheMainFile) {
    auto store = open();
    store->setInt("coins", 250);
    store->setInt("world", 3);
    // No frame was ended after the two writes, so the flush has to commit pending changes itself
    // before it moves them into the main file.
    store->flush();
    // The main file alone, without its write-ahead log, must already hold everything.
    const fs::path copy = dir_.path() / "copy.sqlite3";
    // Only the main file is copied. The log keeps the name of the original, so the store opened on
    // the copy cannot find it.
    fs::copy_file(path_, copy);
    DevLog copyLog;
    auto copied = SqlitePrefStore::open(copy, copyLog);
    EXPECT_EQ(copied->entries(), (Entries{{"coins", 250}, {"world", 3}}));
    EXPECT_TRUE(copyLog.lines().empty()) << joined(copyLog);
}

TEST_F(SqlitePrefStoreTest, FramesWithoutChangesLeaveTheFileAlone) {
    auto store = open();
    store->setInt("volume", 80);
    store->flush();
    const fs::path wal = withSuffix(path_, "-wal");
    // The flush must leave the log empty or gone; only then does any later growth prove a new
    // write.
    ASSERT_EQ(sizeOrZero(wal), 0u);
    store->endFrame();
    store->endFrame();
    // Writing happens in the background, so the size means something only after the writer has
    // caught up.
    ASSERT_TRUE(store->waitUntilWritten());
    EXPECT_EQ(sizeOrZero(wal), 0u);
    store->setInt("volume", 81);
    store->endFrame();
    ASSERT_TRUE(store->waitUntilWritten());
    EXPECT_GT(sizeOrZero(wal), 0u) << "a real change must reach the write-ahead log";
}

// Something outside the store that makes its commits fail until it is lifted.
struct Obstacle {
    const char* name;
    const char* block;    // run on another connection to the same file
    const char* release;  // run on that connection afterwards
};

class SqlitePrefStoreCommitFailureTest : public SqlitePrefStoreTest,
                                         public ::testing::WithParamInterface<Obstacle> {};

// Frames go on while the file refuses the writes: nothing waits, the values stay readable and
// are reported as not on disk, and they land in the file once the obstacle is lifted.
TEST_P(SqlitePrefStoreCommitFailureTest, FramesGoOnAndTheWriterRetriesInTheBackground) {
    auto store = open();
    store->setInt("a", 1);
    store->setInt("b", 2);
    // Both keys must be on disk before the file is blocked, so that the refused frame deletes one
    // committed key and overwrites another.
    ASSERT_TRUE(store->waitUntilWritten());
    const Entries expected{{"b", 3}, {"c", 4}, {"d", 5}, {"poison", 6}};
    {
        RawDb other(path_);
        ASSERT_TRUE(other.exec(GetParam().block));
        store->deleteKey("a");
        store->setInt("b", 3);
        store->setInt("c", 4);
        store->setInt("poison", 6);
        store->endFrame();
        // The frames carry no changes of their own. They give a store that waits or logs on each
        // frame 300 chances to show it, and the check below still allows just one "Could not save"
        // line.
        for (int frame = 0; frame < 300; ++frame) {
            store->endFrame();
        }
        // A change made while older ones are still stuck has to join them instead of replacing
        // them or getting lost.
        store->setInt("d", 5);
        store->endFrame();
        EXPECT_FALSE(store->waitUntilWritten(std::chrono::milliseconds(300)));
        store->flush();  // a flush while the file is held does not stall the game either
        EXPECT_EQ(linesContaining(log_, "Could not save"), 1u) << joined(log_);
        EXPECT_EQ(store->entries(), expected);
        // "a" is listed although it was deleted, since its deletion is not on disk yet. With the
        // trigger only "poison" is refused, but the frame is saved as a whole or not at all, so b
        // and c count as unsaved too.
        EXPECT_EQ(store->unsavedKeys(), (std::vector<std::string>{"a", "b", "c", "d", "poison"}));
        EXPECT_FALSE(store->isSaved("c"));
        EXPECT_FALSE(store->writeProblem().empty());
        ASSERT_TRUE(other.exec(GetParam().release));
    }
    ASSERT_TRUE(store->waitUntilWritten());
    EXPECT_TRUE(store->unsavedKeys().empty());
    EXPECT_TRUE(store->isSaved("c"));
    // A second look at the file while the first store is still open: the retry has landed.
    DevLog peekLog;
    auto peek = SqlitePrefStore::open(path_, peekLog);
    EXPECT_EQ(peek->entries(), expected);
    // The whole outage leaves two lines, one when saving fails and one when it works again,
    // however many retries there were in between.
    EXPECT_EQ(linesContaining(log_, "Could not save"), 1u) << joined(log_);
    EXPECT_EQ(linesContaining(log_, "being saved again"), 1u) << joined(log_);
}

// BEGIN IMMEDIATE takes the write lock at once instead of at the first write, so the file is
// blocked as soon as exec returns. The trigger lets other keys through and refuses only "poison".
INSTANTIATE_TEST_SUITE_P(
    Obstacles, SqlitePrefStoreCommitFailureTest,
    ::testing::Values(
        // Another copy of the game in the middle of writing: the frame cannot even begin.
        Obstacle{"FileLockedByAnotherWriter", "BEGIN IMMEDIATE", "ROLLBACK"},
        // One write refused halfway through the frame's transaction.
        Obstacle{"WriteRefusedMidFrame",
                 "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                 "DROP TRIGGER refuse"}),
    [](const ::testing::TestParamInfo<Obstacle>& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefStoreTest, LockHeldAtStartStillLoadsEveryKeyAndSavesOnceReleased) {
    {
        auto store = open();
        store->setInt("coins", 70);
    }
    RawDb other(path_);
    // The other connection holds the write lock but does not stop readers, so the store must load
    // normally and still count as persistent instead of treating the file as bad or read-only.
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    auto store = open();
    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(store->entries(), (Entries{{"coins", 70}}));
    store->setInt("coins", 71);
    store->endFrame();
    EXPECT_FALSE(store->waitUntilWritten(std::chrono::milliseconds(200)));
    ASSERT_TRUE(other.exec("ROLLBACK"));
    ASSERT_TRUE(store->waitUntilWritten());
    // The first store is closed before the file is opened again, so the value 71 must come from
    // the disk.
    store.reset();
    EXPECT_EQ(open()->entries(), (Entries{{"coins", 71}}));
}

TEST_F(SqlitePrefStoreTest, ValuesStillLockedOutAtCloseAreReported) {
    auto store = open();
    store->setInt("kept", 1);
    ASSERT_TRUE(store->waitUntilWritten());
    RawDb other(path_);
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    store->setInt("Coin", 120);
    store->setInt("Bullet", 4);
    store->endFrame();
    // Closing while the lock is still held must come to an end and report the values it gives up
    // on.
    store.reset();
    ASSERT_EQ(linesContaining(log_, "could not be saved"), 1u) << joined(log_);
    EXPECT_EQ(linesContaining(log_, "2 values could not be saved"), 1u) << joined(log_);
    // The names are listed in key order, although "Coin" was written first.
    EXPECT_EQ(linesContaining(log_, "Bullet, Coin"), 1u) << joined(log_);
    ASSERT_TRUE(other.exec("ROLLBACK"));
    // The lost values leave no trace, and the value committed before the lock is still there.
    EXPECT_EQ(open()->entries(), (Entries{{"kept", 1}}));
}

TEST_F(SqlitePrefStoreTest, IdleFlushesReportNothingEvenWhenTheFileCannotBeSynced) {
    auto store = open();
    store->setInt("a", 1);
    store->flush();
    // A reader in the middle of a read keeps a full checkpoint from finishing.
    RawDb reader(path_);
    // BEGIN alone does not start reading yet; the SELECT does, and the open transaction then keeps
    // its view of the file until COMMIT.
    ASSERT_TRUE(reader.exec("BEGIN; SELECT count(*) FROM prefs;"));
    for (int i = 0; i < 3; ++i) {
        // There is nothing new to save in these rounds, so a checkpoint that cannot finish is not
        // worth a message.
        store->flush();
        store->endFrame();
    }
    EXPECT_EQ(linesContaining(log_, "synced"), 0u) << joined(log_);
    ASSERT_TRUE(reader.exec("COMMIT"));
}

// A path that cannot hold a store, as a player might pass it: nothing there may be moved,
// replaced or created, and the game plays on in memory.
struct UnusablePath {
    const char* name;
    // Puts the obstacle into the folder first, where one is needed.
    std::function<fs::path(const fs::path& dir)> make;  // returns the store path to open
    // Words the single notice must contain, so that the player learns what is wrong with the path.
    const char* says;
};

class SqlitePrefStoreUnusablePathTest : public SqlitePrefStoreTest,
                                        public ::testing::WithParamInterface<UnusablePath> {};

// Every name in `dir` with its file type, links not followed.
std::map<std::string, fs::file_type> listing(const fs::path& dir) {
    std::map<std::string, fs::file_type> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        out[fs::relative(entry.path(), dir).string()] = entry.symlink_status().type();
    }
    return out;
}

TEST_P(SqlitePrefStoreUnusablePathTest, NothingIsTouchedAndTheGamePlaysInMemory) {
    const fs::path storePath = GetParam().make(dir_.path());
    // Taken after the obstacle is in place and before the store opens, so any difference later on
    // comes from the store.
    const auto before = listing(dir_.path());
    {
        auto store = SqlitePrefStore::open(storePath, log_);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->pathUnusable());
        EXPECT_FALSE(store->isPersistent());
        EXPECT_EQ(store->saving(), SqlitePrefStore::Saving::No);
        ASSERT_EQ(store->notices().size(), 1u) << joined(log_);
        EXPECT_NE(store->notices()[0].find(GetParam().says), std::string::npos)
            << store->notices()[0];
        EXPECT_NE(store->notices()[0].find("progress will not be saved"), std::string::npos);
        store->setInt("x", 9);
        store->endFrame();
        store->flush();
        store->deleteKey("x");
        store->setInt("y", 8);
        store->endFrame();
        // The in-memory fallback still follows the usual rules: "x" was deleted and only "y" is
        // left, though neither is ever saved.
        EXPECT_EQ(store->entries(), (Entries{{"y", 8}}));
        EXPECT_FALSE(store->isSaved("y"));
    }
    // Checked after the store has closed, so a further message from its destructor would be caught
    // too.
    EXPECT_EQ(log_.lines().size(), 1u) << "nothing more to report frame after frame\n"
                                       << joined(log_);
    EXPECT_EQ(listing(dir_.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SqlitePrefStoreUnusablePathTest,
    ::testing::Values(
        UnusablePath{"Folder",
                     [](const fs::path& dir) {
                         fs::create_directory(dir / "prefs.sqlite3");
                         return dir / "prefs.sqlite3";
                     },
                     "is a folder"},
        UnusablePath{"Pipe",
                     [](const fs::path& dir) {
                         // EXPECT is used because the ASSERT macros return without a value, which
                         // does not compile in a function that returns a path.
                         EXPECT_EQ(mkfifo((dir / "prefs.sqlite3").c_str(), 0600), 0);
                         return dir / "prefs.sqlite3";
                     },
                     "is a pipe"},
        UnusablePath{"LinkToADevice",
                     [](const fs::path& dir) {
                         // The link itself is an ordinary directory entry, so the store has to
                         // look at its target to call it a device.
                         fs::create_symlink("/dev/null", dir / "prefs.sqlite3");
                         return dir / "prefs.sqlite3";
                     },
                     "is a device"},
        UnusablePath{"MissingFolder",
                     [](const fs::path& dir) { return dir / "no such folder" / "prefs.sqlite3"; },
                     "does not exist"},
        UnusablePath{"FileWhereTheFolderShouldBe",
                     [](const fs::path& dir) {
                         writeBytes(dir / "blocker", "a file where a folder should be");
                         return dir / "blocker" / "prefs.sqlite3";
                     },
                     "does not exist"},
        UnusablePath{"LogIsAFolder",
                     [](const fs::path& dir) {
                         {
                             DevLog log;
                             // The temporary store closes at the end of this statement and leaves
                             // a real store file behind. Only the folder at the log's name, made
                             // next, spoils the path.
                             SqlitePrefStore::open(dir / "prefs.sqlite3", log)->setInt("a", 1);
                         }
                         fs::create_directory(dir / "prefs.sqlite3-wal");
                         return dir / "prefs.sqlite3";
                     },
                     "prefs.sqlite3-wal is a folder"}),
    [](const ::testing::TestParamInfo<UnusablePath>& info) {
        return std::string(info.param.name);
    });

// Runs `check` as a user who may not write what root made (root may write anything), in a child
// process; returns its exit status (0 when every check held).
int runWithoutWriteRights(const fs::path& dir, const std::function<int()>& check) {
    // Rights are given up in a child because a process that drops root for good cannot take it
    // back, and the tests that follow still need it.
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0) {
            fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
            // The new user must be able to pass through the parent folder to reach dir at all.
            fs::permissions(dir.parent_path(), fs::perms::others_exec, fs::perm_options::add);
            // The group goes first: once the user id is given up, the process no longer has the
            // right to change its group.
            if (setgid(65534) != 0 || setuid(65534) != 0) {
                _exit(90);
            }
        } else {
            // A normal user owns the folder, so taking away its write permission is enough.
            fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        }
        // _exit ends the child without running destructors. The child holds copies of the test's
        // objects, and its copy of TempDir would otherwise delete the folder the parent is still
        // using.
        _exit(check());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Gives the owner the write permission back, without which the folder could not be emptied at
    // the end of the test.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    // A child ended by a signal gives 100, which stays apart from 90 for rights that could not be
    // dropped and from the small codes the check itself returns.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST_F(SqlitePrefStoreTest, ReadOnlyStoreLoadsEveryKeyAndLeavesTheFileAlone) {
    {
        auto store = open();
        store->setInt("Coin", 340);
        store->setInt("Level2", 1);
    }
    // Others may read the file too, since the child may run as a different user.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string original = readBytes(path_);
    // Expectations that fail in the child would not reach the parent's test result, so each check
    // returns its own number, and the status below tells which one failed.
    const int status = runWithoutWriteRights(dir_.path(), [&] {
        DevLog log;
        auto store = SqlitePrefStore::open(path_, log);
        if (store->saving() != SqlitePrefStore::Saving::ReadOnly || store->isPersistent()) {
            return 1;
        }
        if (store->entries() != Entries{{"Coin", 340}, {"Level2", 1}}) {
            return 2;
        }
        if (store->notices().size() != 1 ||
            store->notices()[0].find("progress will not be saved") == std::string::npos) {
            return 3;
        }
        store->setInt("Coin", 341);
        store->endFrame();
        store->flush();
        // "Coin" differs from the file since it was set to 341, while "Level2" still matches what
        // was loaded and so counts as saved.
        if (store->isSaved("Coin") || !store->isSaved("Level2")) {
            return 4;
        }
        // Closes the store before counting, so that a second message on closing would be noticed.
        store.reset();
        return log.lines().size() == 1 ? 0 : 5;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readBytes(path_), original);
    // Being unable to write is not damage, so the file must not be moved aside.
    EXPECT_FALSE(fs::exists(withSuffix(path_, ".corrupt-1")));
}

TEST_F(SqlitePrefStoreTest, DumpedKeysNameExactlyOneKeyEach) {
    EXPECT_EQ(prefs::escapeKey(std::string("nul\0inside", 10)), "nul\\x00inside");
    // Each escape is the byte in hex, such as 3d for "=". The backslash is escaped as well, so a
    // key that contains the text \x00 cannot look the same as one with a real NUL byte.
    EXPECT_EQ(prefs::escapeKey("a=b"), "a\\x3db");
    EXPECT_EQ(prefs::escapeKey("line\nbreak"), "line\\x0abreak");
    EXPECT_EQ(prefs::escapeKey("back\\slash"), "back\\x5cslash");
    EXPECT_EQ(prefs::escapeKey("StarLevel-1"), "StarLevel-1");
    EXPECT_EQ(prefs::escapeKey("ключ"), "ключ");
}

TEST_F(SqlitePrefStoreTest, EmptyFileIsANewStore) {
    writeBytes(path_, "");
    {
        auto store = open();
        EXPECT_TRUE(store->isPersistent());
        EXPECT_TRUE(store->entries().empty());
        // No frame is ended here, so the value is saved by closing the store.
        store->setInt("stage", 4);
    }
    EXPECT_EQ(open()->entries(), (Entries{{"stage", 4}}));
    EXPECT_TRUE(log_.lines().empty()) << joined(log_);
    EXPECT_FALSE(fs::exists(withSuffix(path_, ".corrupt-1")));
}

TEST_F(SqlitePrefStoreTest, BadFileGoesToTheNextFreeAsideName) {
    const fs::path earlier = withSuffix(path_, ".corrupt-1");
    // The first aside name is already taken. The store has to move on to the next number and must
    // not overwrite what was kept earlier.
    writeBytes(earlier, "found last week");
    const std::string garbage = randomBytes(4096, 7);
    writeBytes(path_, garbage);
    auto store = open();
    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(readBytes(earlier), "found last week");
    EXPECT_EQ(readBytes(withSuffix(path_, ".corrupt-2")), garbage);
    EXPECT_EQ(linesContaining(log_, withSuffix(path_, ".corrupt-2").string()), 1u) << joined(log_);
}

// Many frames of "k<c % 50>" = c for c = 1, 2, 3..., so each committed frame leaves one exact
// state.
constexpr int kStormKeys = 50;
// Each frame ends on a multiple of 7, and a restarted writer goes on from the stored maximum, so
// this holds across restarts. A counter that is no multiple of 7 gives away a frame saved in part.
constexpr int kStormWritesPerFrame = 7;

// What the store holds once the writer's last committed frame ended at counter `last`.
Entries stormStateAt(int64_t last) {
    // Only the last 50 counters survive, as older ones were overwritten under the same keys. For
    // last = 105 the loop runs from 56 to 105, giving k6 = 56, k0 = 100 and k5 = 105; for last = 7
    // it starts at 1. The map sorts keys as text, "k10" before "k2", just as entries() does.
    std::map<std::string, int32_t> state;
    for (int64_t c = std::max<int64_t>(1, last - kStormKeys + 1); c <= last; ++c) {
        state["k" + std::to_string(c % kStormKeys)] = static_cast<int32_t>(c);
    }
    return {state.begin(), state.end()};
}

// The body of the child process: carries on counting from what the store holds and writes until
// it is killed, flushing now and then so the kill may also land inside a checkpoint. Writes one
// byte to `readyFd` after its first committed frame, and each flushed counter to `flushedFd`. Never
// returns into the test framework.
[[noreturn]] void runWriteStorm(const fs::path& path, int readyFd, int flushedFd) {
    try {
        DevLog log;
        auto store = SqlitePrefStore::open(path, log);
        if (!store->isPersistent() || !log.lines().empty()) {
            _exit(3);
        }
        int64_t counter = 0;
        // Values only ever grow, so the largest one is where the previous writer stopped; an empty
        // store starts from 0.
        for (const auto& [key, value] : store->entries()) {
            counter = std::max<int64_t>(counter, value);
        }
        std::string key;
        for (int64_t frame = 1;; ++frame) {
            for (int i = 0; i < kStormWritesPerFrame; ++i) {
                ++counter;
                key = "k" + std::to_string(counter % kStormKeys);
                store->setInt(key, static_cast<int32_t>(counter));
            }
            store->endFrame();
            if (frame % 200 == 0) {
                // The flush comes before the write to the pipe, so the parent never hears of a
                // counter that is not yet on disk. The pipe does not block: if it were full, the
                // write would fail and end the child with code 7.
                store->flush();
                // Tells the test this counter is on disk now.
                if (write(flushedFd, &counter, sizeof counter) != sizeof counter) {
                    _exit(7);
                }
            }
            if (frame == 1 && write(readyFd, "r", 1) != 1) {
                _exit(4);
            }
            // Stops far below the largest int32_t, 2147483647, so the cast above cannot overflow.
            if (counter > 1'000'000'000) {
                _exit(5);
            }
        }
    } catch (...) {
        _exit(6);
    }
}

// A forked child, killed and reaped at the latest when this goes out of scope.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child() { killAndWait(); }
    // Two owners of one process id would both try to kill it and wait for it.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // SIGKILLs the child and returns its wait status.
    int killAndWait() {
        int status = 0;
        // Once the child is reaped the system may give its id to another process, so pid_ becomes
        // -1 and a later call does nothing and returns 0.
        if (pid_ > 0) {
            // SIGKILL cannot be caught, so the store gets no chance to commit or close on its way
            // out.
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        return status;
    }

private:
    pid_t pid_;
};

// One end of a pipe, closed when it goes out of scope.
class Fd {
public:
    // -1 stands for no descriptor, and reset() skips it.
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Forgetting the number after closing matters, because the system reuses it and a second close
    // could hit another file.
    void reset() {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = -1;
    }

private:
    int fd_;
};

TEST_F(SqlitePrefStoreTest, WriterKilledMidStormLeavesTheLastCommittedFrame) {
    int64_t previous = 0;
    // Each round starts a new writer on the file the killed one left behind, so recovery is
    // followed by more writing and another kill.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        Fd readEnd(ends[0]);
        Fd writeEnd(ends[1]);
        int flushedEnds[2];
        // Reading must not block, so that draining stops when the pipe is empty instead of waiting
        // for the next flush.
        ASSERT_EQ(pipe2(flushedEnds, O_NONBLOCK), 0);
        Fd flushedRead(flushedEnds[0]);
        Fd flushedWrite(flushedEnds[1]);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            // The child keeps just the writing ends. runWriteStorm never returns, so the parent's
            // code below never runs in the child.
            readEnd.reset();
            flushedRead.reset();
            runWriteStorm(path_, writeEnd.get(), flushedWrite.get());
        }
        Child child(pid);
        // The parent has to close its own copies of the writing ends. Otherwise a child that dies
        // early would not end the stream, and the poll below would sit out its full ten seconds.
        writeEnd.reset();
        flushedWrite.reset();
        int64_t lastFlushed = 0;
        const auto drainFlushed = [&] {
            int64_t counter = 0;
            // Ends when the pipe is empty or closed. Writes as small as one counter go into a pipe
            // in one piece, so no counter arrives split.
            while (read(flushedRead.get(), &counter, sizeof counter) == sizeof counter) {
                lastFlushed = std::max(lastFlushed, counter);
            }
        };

        pollfd ready{readEnd.get(), POLLIN, 0};
        char byte = 0;
        const bool started = poll(&ready, 1, 10'000) == 1 && read(readEnd.get(), &byte, 1) == 1;
        ASSERT_TRUE(started) << "the writer never committed a frame";
        // Lets the writer run for about 300 ms, reading along so that the pipe does not fill up.
        for (int i = 0; i < 30; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            drainFlushed();
        }
        const int status = child.killAndWait();
        // Counters sent just before the kill are still in the pipe, and they count as promised to
        // be on disk.
        drainFlushed();
        // If the child ended by itself with one of its exit codes, it was not killed in the middle
        // of writing and the round proves nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, wait status " << status;

        DevLog log;
        auto store = SqlitePrefStore::open(path_, log);
        EXPECT_EQ(linesContaining(log, "unreadable"), 0u) << joined(log);
        ASSERT_TRUE(store->isPersistent()) << joined(log);
        const Entries entries = store->entries();
        ASSERT_FALSE(entries.empty());
        int64_t last = 0;
        for (const auto& [key, value] : entries) {
            last = std::max<int64_t>(last, value);
        }
        EXPECT_GT(last, previous) << "the writer made no progress";
        // A largest counter of 1403, for example, leaves a remainder of 3: the first three writes
        // of a frame would be there without the other four.
        EXPECT_EQ(last % kStormWritesPerFrame, 0) << "a frame was saved only in part";
        EXPECT_EQ(entries, stormStateAt(last));
        // The file may be ahead of the last flush, since later frames can be committed too, but it
        // must never be behind it.
        EXPECT_GE(last, lastFlushed) << "a flushed frame was lost";
        previous = last;
    }
}

// A bad store file, as found on a player's disk.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    // Also puts random -wal and -shm files beside the store, which have to be moved away with it.
    bool withCompanions = false;
};

void makeGarbage(const fs::path& path) {
    writeBytes(path, randomBytes(8192, 1234));
}

void makeTruncated(const fs::path& path) {
    {
        // The inner block closes the store, so all rows are in the main file before it is cut.
        // With 400 keys of at least 56 bytes the text alone takes over 22,000 bytes, more than the
        // 16,384 required below.
        DevLog log;
        auto store = SqlitePrefStore::open(path, log);
        for (int i = 0; i < 400; ++i) {
            store->setInt(
                "a rather long key so that the rows span several pages #" + std::to_string(i), i);
        }
    }
    const uintmax_t size = fs::file_size(path);
    EXPECT_GE(size, 4u * 4096u) << "too small to cut in half meaningfully";
    // The first half stays as it was, so the file still starts like a proper database and the
    // damage lies further in.
    fs::resize_file(path, size / 2);
}

// The store's own table; the file is still bad when the rows in it are not what the game wrote.
constexpr const char* kPrefsTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;";

void makeWithSql(const fs::path& path, const std::string& sql) {
    // The connection closes when the function returns, so the finished file is not locked when the
    // store opens it.
    RawDb db(path);
    EXPECT_TRUE(db.exec(sql)) << sql;
}

class SqlitePrefStoreRecoveryTest : public SqlitePrefStoreTest,
                                    public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqlitePrefStoreRecoveryTest, BadFileIsMovedAsideAndTheStoreStartsFresh) {
    GetParam().make(path_);
    const std::string original = readBytes(path_);
    const std::string originalWal = randomBytes(3000, 99);
    if (GetParam().withCompanions) {
        writeBytes(withSuffix(path_, "-wal"), originalWal);
        writeBytes(withSuffix(path_, "-shm"), randomBytes(32768, 98));
    }
    const fs::path aside = withSuffix(path_, ".corrupt-1");
    {
        auto store = open();
        EXPECT_TRUE(store->isPersistent());
        EXPECT_TRUE(store->entries().empty());
        // One line covers the whole recovery, and it has to name the place where the old file
        // went.
        ASSERT_EQ(log_.lines().size(), 1u) << joined(log_);
        EXPECT_EQ(linesContaining(log_, "was unreadable"), 1u) << joined(log_);
        EXPECT_EQ(linesContaining(log_, aside.string()), 1u) << joined(log_);
        store->setInt("fresh", 42);
        store->endFrame();
    }
    EXPECT_EQ(readBytes(aside), original) << "the bad file must be kept as it was found";
    // SQLite finds a log by its database's name, so the log must follow its file to
    // "prefs.sqlite3.corrupt-1-wal". Left at the old name, it would lie beside the fresh store.
    if (GetParam().withCompanions) {
        EXPECT_EQ(readBytes(withSuffix(aside, "-wal")), originalWal);
        EXPECT_TRUE(fs::exists(withSuffix(aside, "-shm")));
    }
    // Cleared so that the second opening can show it has nothing left to report.
    log_.clear();
    EXPECT_EQ(open()->entries(), (Entries{{"fresh", 42}}));
    EXPECT_TRUE(log_.lines().empty()) << joined(log_);
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, SqlitePrefStoreRecoveryTest,
    ::testing::Values(
        BadFile{"RandomBytes", makeGarbage},
        BadFile{"RandomBytesWithCompanions", makeGarbage, true},
        BadFile{"TruncatedStore", makeTruncated},
        BadFile{"OtherSchema",
                [](const fs::path& path) {
                    // A healthy database, but without the prefs table, so it is not a store.
                    makeWithSql(path,
                                "CREATE TABLE scores(name TEXT, points REAL);"
                                "INSERT INTO scores VALUES('pip', 12.5);");
                }},
        BadFile{"PrefsTableWithOtherColumns",
                [](const fs::path& path) {
                    // The table name is right but the value column is declared as TEXT, so the
                    // whole file is refused. A bad value in a correctly declared table costs only
                    // its own row.
                    makeWithSql(path,
                                "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT "
                                "NULL) WITHOUT ROWID;"
                                "INSERT INTO prefs VALUES('volume', 'loud');");
                }}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Rows the game cannot use, among good ones: every good key is kept, the bad rows are copied to
// a file of their own and only then taken out of the store.
struct BadRows {
    const char* name;
    const char* insert;  // SQL adding the bad rows
    int count;
};

class SqlitePrefStoreBadRowsTest : public SqlitePrefStoreTest,
                                   public ::testing::WithParamInterface<BadRows> {};

// Counts the rows of a query run on a plain connection.
int64_t countRows(const fs::path& path, const std::string& sql) {
    // Opened read-only, so that counting neither creates nor changes a file. If the file or the
    // table is missing the result stays -1, which matches no expected count.
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    int64_t count = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        count = sqlite3_column_int64(stmt, 0);
    }
    // The statement has to go first, since sqlite3_close refuses to close a connection that still
    // has one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return count;
}

TEST_P(SqlitePrefStoreBadRowsTest, EveryReadableKeyIsKeptAndTheBadRowsAreSetAside) {
    // Builds a proper store table by hand. SQLite checks column types loosely, so the INTEGER
    // column still accepts 'loud' and 1.5, and the TEXT key accepts a blob.
    makeWithSql(path_, std::string(kPrefsTable) +
                           "INSERT INTO prefs VALUES('Coin', 250), ('Level2', 1), ('World', 2);" +
                           GetParam().insert);
    const fs::path aside = withSuffix(path_, ".bad-rows-1");
    {
        auto store = open();
        EXPECT_TRUE(store->isPersistent());
        EXPECT_EQ(store->entries(), (Entries{{"Coin", 250}, {"Level2", 1}, {"World", 2}}));
        ASSERT_EQ(store->notices().size(), 1u) << joined(log_);
        EXPECT_NE(store->notices()[0].find(aside.string()), std::string::npos)
            << store->notices()[0];
        // Writes after the cleanup, to show that the store is still a working one and not merely
        // readable.
        store->setInt("Coin", 251);
    }
    EXPECT_EQ(countRows(aside, "SELECT count(*) FROM rows"), GetParam().count);
    // Just the three good rows are left in the store, while the rows taken out are counted in the
    // file beside it.
    EXPECT_EQ(countRows(path_, "SELECT count(*) FROM prefs"), 3);
    log_.clear();
    EXPECT_EQ(open()->entries(), (Entries{{"Coin", 251}, {"Level2", 1}, {"World", 2}}));
    EXPECT_TRUE(log_.lines().empty()) << joined(log_);
}

// The numbers in these rows are valid for SQLite but do not fit int32_t: 1099511627776 lies above
// 2147483647, and -2147483649 is one below the smallest value. The last case adds three bad rows
// at once, and they must all end up in one file.
INSTANTIATE_TEST_SUITE_P(
    Rows, SqlitePrefStoreBadRowsTest,
    ::testing::Values(
        BadRows{"TextValue", "INSERT INTO prefs VALUES('volume', 'loud');", 1},
        BadRows{"RealValue", "INSERT INTO prefs VALUES('speed', 1.5);", 1},
        BadRows{"ValueOutside32Bits", "INSERT INTO prefs VALUES('coins', 1099511627776);", 1},
        BadRows{"BlobKey", "INSERT INTO prefs VALUES(x'436f696e', 5);", 1},
        BadRows{"SeveralKinds",
                "INSERT INTO prefs VALUES('volume', 'loud'), (x'00ff', 3), ('big', -2147483649);",
                3}),
    [](const ::testing::TestParamInfo<BadRows>& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefStoreTest, UnreadableStoreIsSetAsideAndTheLastGoodStartComesBack) {
    {
        auto store = open();
        store->setInt("Coin", 500);
        store->setInt("StarLevel1", 3);
    }
    { auto goodStart = open(); }  // a good start keeps its backup; the close tidies the log away
    // The rest of the test depends on this backup, so it stops here if the second start did not
    // leave one.
    ASSERT_TRUE(fs::exists(prefs::backupPath(path_)));
    const std::string garbage = randomBytes(8192, 5);
    writeBytes(path_, garbage);
    {
        auto store = open();
        EXPECT_EQ(store->entries(), (Entries{{"Coin", 500}, {"StarLevel1", 3}}));
        ASSERT_EQ(store->notices().size(), 1u) << joined(log_);
        EXPECT_NE(store->notices()[0].find("restored the backup"), std::string::npos)
            << store->notices()[0];
        // The restored store must accept new values, and the next opening must find them without
        // another notice.
        store->setInt("Coin", 501);
    }
    EXPECT_EQ(readBytes(withSuffix(path_, ".corrupt-1")), garbage);
    log_.clear();
    EXPECT_EQ(open()->entries(), (Entries{{"Coin", 501}, {"StarLevel1", 3}}));
    EXPECT_TRUE(log_.lines().empty()) << joined(log_);
}

// A log left beside the store by another store (a copied or restored file, say) must not
// replace the player's progress: it is set aside, said so, and the store stays as it was.
TEST_F(SqlitePrefStoreTest, ForeignLogBesideTheStoreIsSetAsideNotReplayed) {
    {
        auto store = open();
        store->setInt("Coin", 640);
        store->setInt("StarLevel1", 3);
    }
    // Another store, still open, so that its log holds its whole content.
    const fs::path other = dir_.path() / "other.sqlite3";
    // Stays open until the test ends, because closing the last connection would move the log into
    // its database and delete it.
    RawDb stranger(other);
    ASSERT_TRUE(stranger.exec("PRAGMA journal_mode=WAL"));
    ASSERT_TRUE(stranger.exec(std::string(kPrefsTable) +
                              "INSERT INTO prefs VALUES('Coin', 3), ('Level9', 1);"));
    const std::string foreignLog = readBytes(withSuffix(other, "-wal"));
    ASSERT_GT(foreignLog.size(), 32u);
    // If this log were replayed, Coin would drop from 640 to 3 and Level9 would appear, and the
    // entries check below would catch both.
    writeBytes(withSuffix(path_, "-wal"), foreignLog);
    {
        auto store = open();
        EXPECT_EQ(store->entries(), (Entries{{"Coin", 640}, {"StarLevel1", 3}}));
        ASSERT_EQ(store->notices().size(), 1u) << joined(log_);
        EXPECT_NE(store->notices()[0].find("belonged to another store"), std::string::npos)
            << store->notices()[0];
        store->setInt("Coin", 641);
    }
    EXPECT_EQ(readBytes(withSuffix(path_, ".foreign-wal-1")), foreignLog);
    log_.clear();
    EXPECT_EQ(open()->entries(), (Entries{{"Coin", 641}, {"StarLevel1", 3}}));
    EXPECT_TRUE(log_.lines().empty()) << joined(log_);
}

// What was saved before a scene change is in the file before the next scene is built.
TEST_F(SqlitePrefStoreTest, SceneChangeWaitsUntilTheSavedValuesAreWritten) {
    Engine engine;
    engine.setPrefs(open());
    // Stays empty if the scene is never built, which tells that case apart from a scene that found
    // an empty store.
    std::optional<Entries> seenByNextScene;
    engine.scenes().add("Home", [](Engine&) {});
    engine.scenes().add("Level7", [&](Engine&) {
        DevLog peekLog;
        // Opens the file through a second store while the engine's own is still open, so it sees
        // only what has reached the disk, not values waiting in memory.
        seenByNextScene = SqlitePrefStore::open(path_, peekLog)->entries();
    });
    engine.openScene("Home");
    // The test neither ends a frame nor flushes after this write, so getting it to disk in time is
    // up to the scene change.
    engine.prefs().setInt("CurrentLevel", 7);
    engine.loadScene("Level7");
    engine.runFrame();
    ASSERT_TRUE(seenByNextScene.has_value());
    EXPECT_EQ(*seenByNextScene, (Entries{{"CurrentLevel", 7}}));
}

// A kill between the renames of a move aside: the store is gone but its log is still in place.
// The next start finishes the move, so the log goes with its store and is never replayed into
// the fresh one.
TEST_F(SqlitePrefStoreTest, MoveAsideCutShortByAKillIsFinishedBeforeAnythingOpens) {
    {
        auto store = open();
        store->setInt("Coin", 9);
    }
    { auto goodStart = open(); }
    const fs::path aside = withSuffix(path_, ".corrupt-1");
    const std::string store = randomBytes(4096, 11);
    const std::string wal = randomBytes(5000, 12);
    ASSERT_TRUE(fs::remove(path_));  // the first rename had happened: the store sat at `aside`
    writeBytes(aside, store);
    writeBytes(withSuffix(path_, "-wal"), wal);
    // The empty marker beside the aside name tells the next start that a move to that name was
    // under way.
    writeBytes(withSuffix(aside, ".moving"), "");
    {
        auto reopened = open();
        // The value can only come from the backup kept by the good start above, as the store
        // itself has been removed.
        EXPECT_EQ(reopened->entries(), (Entries{{"Coin", 9}}));
        ASSERT_EQ(reopened->notices().size(), 1u) << joined(log_);
        EXPECT_NE(reopened->notices()[0].find("finished"), std::string::npos);
    }
    EXPECT_EQ(readBytes(aside), store);
    // The log must arrive under the name its store already has, with its bytes unchanged.
    EXPECT_EQ(readBytes(withSuffix(aside, "-wal")), wal);
    // The marker has to go once the move is finished, or the next start would try to finish it
    // again.
    EXPECT_FALSE(fs::exists(withSuffix(aside, ".moving")));
}

// ---------------------------------------------------------------------------------------------
// Where the store file lives.

struct DataDirCase {
    const char* name;
    // Unset and Empty are different states of the environment, but both have to lead to the
    // fallback.
    enum Xdg { Unset, Empty, Absolute, Relative } xdg;
    // True expects the folder under XDG_DATA_HOME, false under .local/share in HOME.
    bool expectXdg;
};

class PrefsDataPathsTest : public ::testing::TestWithParam<DataDirCase> {
protected:
    // Saves both variables before the test body changes them.
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        save("XDG_DATA_HOME");
        save("HOME");
    }
    void TearDown() override {
        // The environment belongs to the whole process, so later tests would see the changes. A
        // variable that did not exist before is removed again, since setting it to an empty text
        // would not be the same.
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    void save(const char* name) {
        // The text is copied right away, because the pointer from getenv may become invalid when
        // the variable is set later.
        const char* value = std::getenv(name);
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    TempDir dir_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_P(PrefsDataPathsTest, PicksAndCreatesTheDataFolder) {
    const fs::path home = dir_.path() / "home";
    const fs::path xdg = dir_.path() / "xdg";
    // HOME points into the temporary folder, so the fallback cases never create anything in the
    // real home folder.
    setenv("HOME", home.c_str(), 1);
    switch (GetParam().xdg) {
        case DataDirCase::Unset:
            unsetenv("XDG_DATA_HOME");
            break;
        case DataDirCase::Empty:
            setenv("XDG_DATA_HOME", "", 1);
            break;
        case DataDirCase::Absolute:
            setenv("XDG_DATA_HOME", xdg.c_str(), 1);
            break;
        case DataDirCase::Relative:
            setenv("XDG_DATA_HOME", "relative/data", 1);
            break;
    }
    const fs::path expected =
        GetParam().expectXdg ? xdg / "wildhop" : home / ".local" / "share" / "wildhop";
    // Neither home nor xdg exists at this point, so the call has to create every level of the
    // path, not only the last one.
    EXPECT_EQ(userDataDir(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_EQ(defaultPrefsPath(), expected / "prefs.sqlite3");
}

INSTANTIATE_TEST_SUITE_P(
    XdgSettings, PrefsDataPathsTest,
    ::testing::Values(DataDirCase{"XdgDataHomeWins", DataDirCase::Absolute, true},
                      DataDirCase{"UnsetFallsBackToHome", DataDirCase::Unset, false},
                      DataDirCase{"EmptyFallsBackToHome", DataDirCase::Empty, false},
                      DataDirCase{"RelativeIsIgnored", DataDirCase::Relative, false}),
    [](const ::testing::TestParamInfo<DataDirCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wildhop
