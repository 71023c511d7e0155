// Stress levels of 0, 1,000 and 5,000 coins or walking mushrooms: one frame (one physics step
// long) against a bare Box2D step of the same bodies, and the start of the level (checking
// and building its content, then the first frame with every start call).
//
// Per object: (frame at N − frame at 0) ÷ N. A walking mushroom's own Box2D work is its share
// of the step plus its three stomp probes and its ground test, which BM_StressBox2D repeats.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "BareWorld.h"
#include "StressLevel.h"
#include "enemies/MushroomController.h"
#include "platform/physics/PhysicsBody.h"

namespace wildhop::bench {
namespace {

constexpr int kWarmUpFrames = 30;
constexpr int kStompProbes = 3;
constexpr float kStompReach = 0.05f;

Crowd crowdOf(const benchmark::State& state) {
    return state.range(0) == 0 ? Crowd::Coins : Crowd::Mushrooms;
}

/// A level ready to run: its content, and an engine on it with one physics step a frame.
struct Level {
    explicit Level(Crowd crowd, int count)
        : library(stressContent(crowd, count), gameComponents()) {
        library.registerScenes(engine.scenes());
        engine.setFrameTime(engine.time().fixedDeltaTime());
        opened = engine.openScene(stressSceneName(crowd, count));
    }
    ContentLibrary library;
    Engine engine;
    bool opened = false;
};

void BM_StressFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(1));
    Level level(crowdOf(state), count);
    if (!level.opened) {
        state.SkipWithError("the stress level did not open");
        return;
    }
    level.engine.runFrames(kWarmUpFrames);
    for (auto _ : state) {
        level.engine.runFrame();
    }
    state.counters["objects"] = count;
}

void BM_StressBox2D(benchmark::State& state) {
    const Crowd crowd = crowdOf(state);
    const int count = static_cast<int>(state.range(1));
    Level level(crowd, count);
    if (!level.opened) {
        state.SkipWithError("the stress level did not open");
        return;
    }
    level.engine.runFrames(kWarmUpFrames);
    BareWorld bare = copyWorld(level.engine);
    // The walkers' bodies in the copy, each walking to and fro over its own stretch.
    struct Walker {
        b2Body* body;
        float minX, maxX;
        float direction = -1;
    };
    std::vector<Walker> walkers;
    for (MushroomController* m : level.engine.findAll<MushroomController>()) {
        const float x = m->transform().position().x;
        walkers.push_back({bare.copyOf(m->object().bodyLink().body), x - 0.8f, x + 0.8f});
    }
    const float dt = level.engine.time().fixedDeltaTime();
    const float walk = 2 * dt;
    const b2Vec2 up(0, 1);
    const b2Vec2 probeOffsets[kStompProbes] = {{0, 1}, {-0.5f, 1}, {0.5f, 1}};
    bool anyHit = false;
    for (auto _ : state) {
        for (Walker& w : walkers) {
            // Moved by its transform, as the engine moves it: the body wakes to meet things.
            b2Vec2 at = w.body->GetPosition();
            if (at.x >= w.maxX || at.x <= w.minX) {
                w.direction = -w.direction;
            }
            at.x = std::clamp(at.x + w.direction * walk, w.minX, w.maxX);
            w.body->SetTransform(at, w.body->GetAngle());
            w.body->SetAwake(true);
        }
        bare.world->Step(dt, 8, 3);
        for (const Walker& w : walkers) {
            const b2Body* b = w.body;
            for (const b2Vec2& offset : probeOffsets) {
                anyHit |= bareProbe(*bare.world, b->GetPosition() + offset, up, kStompReach);
            }
            anyHit |= bareTouching(*b);
        }
    }
    benchmark::DoNotOptimize(anyHit);
    state.counters["objects"] = count;
}

void BM_StressStart(benchmark::State& state) {
    const Crowd crowd = crowdOf(state);
    const int count = static_cast<int>(state.range(1));
    stressContent(crowd, count);
    for (auto _ : state) {
        state.PauseTiming();
        auto level =
            std::make_unique<ContentLibrary>(stressContent(crowd, count), gameComponents());
        auto engine = std::make_unique<Engine>();
        level->registerScenes(engine->scenes());
        engine->setFrameTime(engine->time().fixedDeltaTime());
        state.ResumeTiming();
        if (!engine->openScene(stressSceneName(crowd, count))) {
            state.SkipWithError("the stress level did not open");
            return;
        }
        engine->runFrame();
        state.PauseTiming();
        engine.reset();
        level.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = count;
}

// First argument: 0 coins, 1 walking mushrooms; second: how many.
void crowds(benchmark::internal::Benchmark* b) {
    for (int crowd : {0, 1}) {
        for (int count : {0, 1000, 5000}) {
            b->Args({crowd, count});
        }
    }
}

BENCHMARK(BM_StressFrame)
    ->Apply(crowds)
    ->ArgNames({"mushrooms", "n"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressBox2D)
    ->Apply(crowds)
    ->ArgNames({"mushrooms", "n"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressStart)
    ->Apply(crowds)
    ->ArgNames({"mushrooms", "n"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace wildhop::bench
