// The first level as it is played: Level1's recorded playthrough, frame by frame at 1/60 s,
// with the mean and the slowest frame of the run; the same run while another writer keeps
// the disk busy, with the saved store on a real file; and a bare Box2D step of the level's
// bodies as they are in the middle of the run (a frame holds 5/6 of a step on average).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>
#include <vector>

#include "BareWorld.h"
#include "game/GameComponents.h"
#include "platform/SqlitePrefStore.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"

namespace wildhop::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRunFrames = 1400;
constexpr int kSampleFrame = 300;

fs::path gameContent() {
    return fs::path(WILDHOP_SOURCE_DIR) / "content";
}

/// Level1 opened with its recorded input, from an empty store (or the one given).
struct Level1Run {
    explicit Level1Run(std::unique_ptr<PrefStore> store = nullptr)
        : library(gameContent(), gameComponents()) {
        engine.setPrefs(std::move(store));
        engine.random().reseed(1);
        library.registerScenes(engine.scenes());
        library.settings().apply(engine);
        std::string error;
        script = ScriptedInput::load((gameContent() / "playtests/Level1.input").string(), error);
        if (script) {
            script->attach(engine);
            opened = engine.openScene("Level1");
        }
    }
    ContentLibrary library;
    Engine engine;
    std::optional<ScriptedInput> script;
    bool opened = false;
};

/// This thread's processor time: a frame's own work, without the time the machine gave to
/// others (wall time holds both, and any wait on the disk).
double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

/// Adds up what Box2D's own step took inside the engine's frames: each step reads the time
/// Box2D measured for the step before it.
class StepMeter final : public Behaviour {
    WILDHOP_COMPONENT(StepMeter)

public:
    void onStep() override {
        if (stepped) {
            box2dUs += 1000.0 * engine().physics().world().GetProfile().step;
        }
        stepped = true;
    }
    double total() {
        return box2dUs + (stepped ? 1000.0 * engine().physics().world().GetProfile().step : 0);
    }
    bool stepped = false;
    double box2dUs = 0;
};

/// Times every frame of whole runs; reports the mean frame, the slowest (wall time, and
/// processor time of this thread), how many took over 2 ms, and Box2D's share of the frames.
void timeRuns(benchmark::State& state, const std::function<std::unique_ptr<PrefStore>()>& store) {
    double slowest = 0, slowestCpu = 0, total = 0, box2d = 0;
    int over2ms = 0;
    int slowestFrame = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Level1Run>(store ? store() : nullptr);
        if (!run->opened) {
            state.SkipWithError("Level1 did not open");
            return;
        }
        SceneObject& meterObject = run->engine.createObject("StepMeter");
        run->engine.keepAcrossLoads(meterObject);
        StepMeter& meter = meterObject.add<StepMeter>();
        state.ResumeTiming();
        for (int i = 0; i < kRunFrames; ++i) {
            const auto start = Clock::now();
            const double cpuStart = threadCpuUs();
            run->engine.runFrame();
            const double us =
                std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            slowestCpu = std::max(slowestCpu, threadCpuUs() - cpuStart);
            over2ms += us > 2000;
            if (us > slowest) {
                slowest = us;
                slowestFrame = i + 1;
            }
            total += us;
            ++frames;
        }
        state.PauseTiming();
        box2d += meter.total();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["frame_us"] = total / std::max(frames, 1);
    state.counters["slowest_us"] = slowest;
    state.counters["slowest_frame"] = slowestFrame;
    state.counters["slowest_cpu_us"] = slowestCpu;
    state.counters["over_2ms"] = over2ms;
    state.counters["box2d_share"] = total > 0 ? box2d / total : 0;
}

void BM_Level1Frame(benchmark::State& state) {
    timeRuns(state, nullptr);
}

/// Writes and syncs a large file over and over until stopped, as a download or a copy
/// beside the game would.
class BusyDisk {
public:
    explicit BusyDisk(const fs::path& file) {
        fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        worker_ = std::thread([this] { run(); });
    }
    ~BusyDisk() {
        stop_ = true;
        worker_.join();
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    BusyDisk(const BusyDisk&) = delete;
    BusyDisk& operator=(const BusyDisk&) = delete;

private:
    void run() {
        constexpr size_t kChunk = 8 << 20;
        constexpr off_t kLimit = 256 << 20;  // start over, so the file stays bounded
        std::vector<char> chunk(kChunk, 'x');
        off_t written = 0;
        while (!stop_ && fd_ >= 0) {
            if (::write(fd_, chunk.data(), chunk.size()) < 0) {
                return;
            }
            ::fdatasync(fd_);
            written += static_cast<off_t>(kChunk);
            if (written >= kLimit) {
                ::ftruncate(fd_, 0);
                ::lseek(fd_, 0, SEEK_SET);
                written = 0;
            }
        }
    }
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

void BM_Level1FrameBusyDisk(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "wildhop-bench-store";
    fs::remove_all(folder);
    fs::create_directories(folder);
    DevLog log;
    {
        BusyDisk disk(folder / "busy.bin");
        int run = 0;
        timeRuns(state, [&]() -> std::unique_ptr<PrefStore> {
            return SqlitePrefStore::open(folder / ("prefs" + std::to_string(run++) + ".sqlite3"),
                                         log);
        });
    }
    fs::remove_all(folder);
}

void BM_Level1Box2D(benchmark::State& state) {
    Level1Run run;
    if (!run.opened) {
        state.SkipWithError("Level1 did not open");
        return;
    }
    run.engine.runFrames(kSampleFrame);
    BareWorld bare = copyWorld(run.engine);
    const float dt = run.engine.time().fixedDeltaTime();
    for (auto _ : state) {
        bare.world->Step(dt, 8, 3);
    }
    state.counters["bodies"] = static_cast<double>(bare.world->GetBodyCount());
}

BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Level1FrameBusyDisk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Level1Box2D)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wildhop::bench
