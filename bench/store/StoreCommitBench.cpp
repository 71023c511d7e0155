// A frame that writes to the saved store (a coin picked up: "Coin" and "CoinAchievement"),
// with the disk idle and with the disk busy (another process writing and syncing a large file
// beside the store). The store's frame only hands its changes to the writer thread; the
// "WaitingFrame" rows commit on the frame's own thread, as a store without a writer would, for
// comparison. Reported as ms per frame (the frame's own work; frames are 2 ms apart); max_ms is the
// slowest frame, backlog_ms how long the writer still needed for the last frames once the loop
// ended (what a kill would lose).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/DevLog.h"
#include "platform/SqlitePrefStore.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr size_t kChunkBytes = 1 << 20;
constexpr int kChunksPerSync = 8;
constexpr int kChunksPerFile = 256;  // a 256 MiB file, written again and again

// A folder on the same disk as the temp files, removed afterwards.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "wildhop-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Another process that keeps the disk busy until it is stopped.
class BusyDisk {
public:
    explicit BusyDisk(const fs::path& file) {
        pid_ = fork();
        if (pid_ == 0) {
            std::vector<char> chunk(kChunkBytes, 'x');
            for (;;) {
                const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
                for (int i = 0; fd >= 0 && i < kChunksPerFile; ++i) {
                    if (::write(fd, chunk.data(), chunk.size()) < 0) {
                        break;
                    }
                    if (i % kChunksPerSync == kChunksPerSync - 1) {
                        ::fsync(fd);
                    }
                }
                ::close(fd);
            }
        }
    }
    ~BusyDisk() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

// Frames come a few milliseconds apart, as in the game, rather than back to back; only the
// frame's own work is timed.
constexpr auto kFrameGap = std::chrono::milliseconds(2);

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_StoreFrame(benchmark::State& state) {
    const bool busy = state.range(0) != 0;
    BenchDir dir;
    DevLog log;
    auto store = SqlitePrefStore::open(dir.path() / "prefs.sqlite3", log);
    std::unique_ptr<BusyDisk> disk =
        busy ? std::make_unique<BusyDisk>(dir.path() / "big") : nullptr;
    int32_t coin = 0;
    double slowest = 0;
    double lag = 0;  // the longest the file was behind the game
    std::optional<Clock::time_point> behindSince;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (store->isSaved("Coin")) {  // every earlier frame is in the file
            behindSince.reset();
        } else if (behindSince) {
            lag = std::max(lag, msSince(*behindSince));
        }
        ++coin;
        store->setInt("Coin", coin);
        store->setInt("CoinAchievement", coin);
        store->endFrame();
        const double frameMs = msSince(start);
        slowest = std::max(slowest, frameMs);
        if (!behindSince) {
            behindSince = start;
        }
        state.SetIterationTime(frameMs / 1000.0);
        std::this_thread::sleep_for(kFrameGap);
    }
    const auto drain = Clock::now();
    store->waitUntilWritten(std::chrono::seconds(30));
    state.counters["backlog_ms"] = msSince(drain);
    state.counters["max_lag_ms"] = lag;
    state.counters["max_ms"] = slowest;
}

// The same frame committing on its own thread (WAL, synchronous=NORMAL), for comparison.
void BM_WaitingFrame(benchmark::State& state) {
    const bool busy = state.range(0) != 0;
    BenchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.path() / "prefs.sqlite3").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
                 "WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                       "excluded.value",
                       -1, &upsert, nullptr);
    std::unique_ptr<BusyDisk> disk =
        busy ? std::make_unique<BusyDisk>(dir.path() / "big") : nullptr;
    int coin = 0;
    double slowest = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        ++coin;
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const char* key : {"Coin", "CoinAchievement"}) {
            sqlite3_bind_text(upsert, 1, key, -1, SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, coin);
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        slowest = std::max(slowest, msSince(start));
        state.SetIterationTime(msSince(start) / 1000.0);
        std::this_thread::sleep_for(kFrameGap);
    }
    state.counters["max_ms"] = slowest;
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

BENCHMARK(BM_StoreFrame)
    ->ArgName("busy")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1500);
BENCHMARK(BM_WaitingFrame)
    ->ArgName("busy")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1500);

}  // namespace
}  // namespace wildhop
