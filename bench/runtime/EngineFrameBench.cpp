// What the runtime costs on top of Box2D: one engine frame (one physics step long) with N
// moving bodies, against one bare Box2D step of the same world.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace wildhop {
namespace {

// Both benchmarks build their scene from these constants, so changing one here keeps the two
// worlds alike.
constexpr float kRadius = 0.25f;
constexpr float kSpeed = 1.0f;
constexpr float kFloorHalfWidth = 50000.0f;
constexpr int kWarmUpFrames = 50;

/// Keeps its body running right and reads its position back: a trivial amount of work in
/// both the per-step and the per-frame call.
class Runner final : public Behaviour {
    WILDHOP_COMPONENT(Runner)

public:
    void onStart() override { body_ = object().get<PhysicsBody>(); }
    void onStep() override {
        // The body is looked up once in onStart, so a null here skips the step. Only x is
        // overwritten; passing y back leaves gravity and the floor contact in charge of vertical
        // motion.
        if (PhysicsBody* b = body_.get()) {
            b->setVelocity({kSpeed, b->velocity().y});
        }
    }
    // Sums positions, not distances, so that each frame reads the transform.
    void onFrame() override { travelled_ += transform().position().x; }

private:
    Ref<PhysicsBody> body_;
    float travelled_ = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    // With the frame as long as the fixed step, one runFrame stands against one world.Step below.
    engine.setFrameTime(engine.time().fixedDeltaTime());
    SceneObject& floor = engine.createObject("Floor");
    floor.transform().setPosition({0, -0.5f});
    auto& floorShape = floor.add<BoxCollider>();
    floorShape.setSize({2 * kFloorHalfWidth, 1});
    floorShape.setFriction(0);
    for (int i = 0; i < n; ++i) {
        SceneObject& o = engine.createObject("Ball");
        // For n = 100 the centres run from x = -50 to 49. Balls 0.5 wide and one unit apart at
        // equal speed do not meet, and y = kRadius rests them on the floor's top at 0.
        o.transform().setPosition({static_cast<float>(i) - n / 2.0f, kRadius});
        auto& body = o.add<PhysicsBody>();
        // A sleeping body would drop out of the solver and make the step look cheaper.
        body.setCanSleep(false);
        body.setVelocity({kSpeed, 0});
        auto& shape = o.add<CircleCollider>();
        shape.setRadius(kRadius);
        shape.setFriction(0);
        o.add<Runner>();
    }
    // Start calls and the first floor contacts happen here, outside the timed loop.
    engine.runFrames(kWarmUpFrames);
    for (auto _ : state) {
        engine.runFrame();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Box2DOnly(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    b2World world(b2Vec2(0.0f, -9.81f));
    b2BodyDef floorDef;
    floorDef.position.Set(0, -0.5f);
    b2Body* floor = world.CreateBody(&floorDef);
    b2PolygonShape floorShape;
    // SetAsBox takes half extents, so 0.5 matches the engine floor's height of 1.
    floorShape.SetAsBox(kFloorHalfWidth, 0.5f);
    b2FixtureDef floorFixture;
    floorFixture.shape = &floorShape;
    floorFixture.friction = 0;
    floorFixture.density = 1;
    floor->CreateFixture(&floorFixture);
    for (int i = 0; i < n; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(static_cast<float>(i) - n / 2.0f, kRadius);
        def.linearVelocity.Set(kSpeed, 0);
        def.allowSleep = false;
        b2Body* body = world.CreateBody(&def);
        // CreateFixture clones the shape, so this local may go out of scope.
        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.friction = 0;
        fixture.density = 1;
        body->CreateFixture(&fixture);
    }
    for (int i = 0; i < kWarmUpFrames; ++i) {
        // Step length, then velocity and position iterations; the timed loop must use the same
        // values.
        world.Step(0.02f, 8, 3);
    }
    for (auto _ : state) {
        world.Step(0.02f, 8, 3);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2DOnly)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wildhop
