/*
 * Runs an Engine frame by frame and checks the order and number of calls that objects receive.
 * TraceBehaviour components append marks such as a:step to a shared list, and the tests compare
 * that list after runFrame. Within a frame the order is start, physics steps, updates, routines,
 * then removal of destroyed objects; creation runs earlier, as soon as a component is on an active
 * object. Driver lets a test act from inside an update. The remaining tests cover handles,
 * searches and the scaled clock.
 */
#include <gtest/gtest.h>

#include "TraceBehaviour.h"
#include "platform/Engine.h"

namespace wildhop {
namespace {

using testing::TraceBehaviour;
using Trace = std::shared_ptr<std::vector<std::string>>;

/// Routine that writes a mark after each wait.
Routine marks(Trace trace, std::string name, float seconds, int count) {
    for (int i = 0; i < count; ++i) {
        // The coroutine outlives the call that made it, so the trace and the name are taken by
        // value; references could dangle after this suspension.
        co_await wait(seconds);
        trace->push_back(name + ":routine");
    }
}

class Driver final : public Behaviour {
    WILDHOP_COMPONENT(Driver)

public:
    std::function<void(Driver&)> frame;
    void onFrame() override {
        // A Driver without a function is valid and does nothing.
        if (frame) {
            frame(*this);
        }
    }
};

TEST(EngineFrame, StepsComeBeforeUpdatesAndRoutinesAfter) {
    Engine e;
    e.setFrameTime(0.02f);  // one physics step per frame
    auto trace = std::make_shared<std::vector<std::string>>();
    auto& a = e.createObject("a");
    auto& ta = a.add<TraceBehaviour>(trace);
    auto& b = e.createObject("b");
    b.add<TraceBehaviour>(trace);
    // Both marks are there before any frame has run: creation happens inside add, while start
    // waits for the first frame.
    EXPECT_EQ(*trace, (std::vector<std::string>{"a:create", "b:create"}));
    trace->clear();

    e.runFrame();
    // The phases run across all objects: b starts before a steps, rather than a finishing its
    // whole frame first.
    EXPECT_EQ(*trace, (std::vector<std::string>{"a:start", "b:start", "a:step", "b:step", "a:frame",
                                                "b:frame"}));
    trace->clear();
    // Even a wait of zero seconds suspends the routine, and it resumes after the updates of the
    // next frame.
    ta.startRoutine(marks(trace, "a", 0.0f, 1));
    e.runFrame();
    EXPECT_EQ(*trace,
              (std::vector<std::string>{"a:step", "b:step", "a:frame", "b:frame", "a:routine"}));
}

TEST(EngineFrame, DestructionTakesEffectAtTheEndOfTheFrame) {
    Engine e;
    auto trace = std::make_shared<std::vector<std::string>>();
    auto& killer = e.createObject("killer");
    auto& victim = e.createObject("victim");
    victim.add<TraceBehaviour>(trace);
    Ref<SceneObject> victimRef(victim);
    auto& d = killer.add<Driver>();
    // The killer was created first, so its update comes before the victim's; this is what makes
    // the victim's later mark meaningful.
    d.frame = [&](Driver&) {
        if (SceneObject* v = victimRef.get()) {
            e.destroy(*v);
        }
    };
    e.runFrame();
    // Marked during the killer's update, the victim still ran its own update this frame.
    EXPECT_EQ(trace->back(), "victim:frame");
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(e.findByName("victim"), nullptr);
}

TEST(EngineFrame, HandlesToDestroyedObjectsAndComponentsReadEmpty) {
    Engine e;
    auto& o = e.createObject("o");
    auto& child = e.createObject("child", &o.transform());
    auto& t = o.add<TraceBehaviour>();
    Ref<SceneObject> ro(o), rc(child);
    Ref<TraceBehaviour> rt(t);
    Ref<Transform> rtr(child.transform());
    // This only marks the object; the handles change when the frame below ends.
    e.destroy(o);
    EXPECT_TRUE(ro && rc && rt);  // still there until the frame ends
    e.runFrame();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);  // children go with their parent
    EXPECT_FALSE(rt);
    EXPECT_FALSE(rtr);
    // A new object reusing the slot does not revive the old handle.
    auto& fresh = e.createObject("fresh");
    EXPECT_FALSE(ro);
    // The new object's own handle works, so an empty old handle is not just a sign that the slot
    // is unusable.
    EXPECT_EQ(Ref<SceneObject>(fresh).get(), &fresh);
}

TEST(EngineFrame, DestroyingOneComponentKeepsTheObject) {
    Engine e;
    auto trace = std::make_shared<std::vector<std::string>>();
    auto& o = e.createObject("o");
    auto& t = o.add<TraceBehaviour>(trace);
    Ref<TraceBehaviour> rt(t);
    e.runFrame();
    trace->clear();
    // Marked between frames, the behaviour is skipped in the very next one, unlike the victim
    // above, which was marked while updates were already running.
    e.destroy(t);
    e.runFrame();
    EXPECT_TRUE(trace->empty()) << "a removed behaviour gets no more calls";
    EXPECT_FALSE(rt);
    EXPECT_EQ(o.get<TraceBehaviour>(), nullptr);
    EXPECT_EQ(e.findByName("o"), &o);
}

TEST(EngineFrame, DelayedDestroyWaitsInGameTime) {
    Engine e;
    auto& o = e.createObject("o");
    Ref<SceneObject> r(o);
    e.destroy(o, 0.1f);
    e.runFrames(5);  // 0.083 s
    EXPECT_TRUE(r);
    // Had the delay counted frames or real time, these 100 frames would have ended it.
    e.time().setTimeScale(0);
    e.runFrames(100);
    EXPECT_TRUE(r) << "paused time does not run the delay";
    e.time().setTimeScale(1);
    // Seven unpaused frames make 0.117 s, past the 0.1 s delay. Six would land right on the limit
    // and depend on rounding.
    e.runFrames(2);
    EXPECT_FALSE(r);
}

TEST(EngineFrame, InactiveObjectsGetNoCallsAndCreateOnFirstActivation) {
    Engine e;
    auto trace = std::make_shared<std::vector<std::string>>();
    auto& parent = e.createObject("parent");
    parent.setActive(false);
    auto& child = e.createObject("child", &parent.transform());
    child.add<TraceBehaviour>(trace);
    e.runFrames(3);
    EXPECT_TRUE(trace->empty());
    // The child's own flag stays true; it is the inactive parent that keeps it from running.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    // Activating the parent creates the child at once, without waiting for a frame.
    EXPECT_EQ(*trace, (std::vector<std::string>{"child:create"}));
    e.runFrame();
    EXPECT_EQ(trace->at(1), "child:start");
    EXPECT_EQ(trace->back(), "child:frame");
    // Deactivated and activated again: no second creation or start.
    parent.setActive(false);
    parent.setActive(true);
    trace->clear();
    e.runFrame();
    EXPECT_EQ(std::count(trace->begin(), trace->end(), "child:start"), 0);
    EXPECT_EQ(std::count(trace->begin(), trace->end(), "child:create"), 0);
}

TEST(EngineFrame, ObjectActivatedDuringUpdatesStartsNextFrame) {
    Engine e;
    auto trace = std::make_shared<std::vector<std::string>>();
    auto& bullet = e.createObject("bullet");
    bullet.setActive(false);
    bullet.add<TraceBehaviour>(trace);
    auto& gun = e.createObject("gun");
    auto& d = gun.add<Driver>();
    d.frame = [&](Driver&) { bullet.setActive(true); };
    e.runFrame();
    // The bullet was created before the gun, yet it gets neither start nor update in the frame
    // that activates it.
    EXPECT_EQ(*trace, (std::vector<std::string>{"bullet:create"}));
    trace->clear();
    // The default frame of 1/60 s is shorter than one 0.02 s step; this length makes exactly one
    // step due.
    e.setFrameTime(0.02f);
    e.runFrame();
    // Started before the first step of the next frame, so it gets that step.
    EXPECT_EQ(*trace, (std::vector<std::string>{"bullet:start", "bullet:step", "bullet:frame"}));
}

TEST(EngineFrame, FindsActiveObjectsBySceneThenKeptObjects) {
    Engine e;
    auto& kept = e.createObject("service");
    kept.add<TraceBehaviour>();
    e.keepAcrossLoads(kept);
    auto& local = e.createObject("local");
    local.setTag("Player");
    local.add<TraceBehaviour>();
    auto& hidden = e.createObject("hidden");
    hidden.setTag("Player");
    hidden.setActive(false);
    // The kept object was created first, so creation order alone would have returned it; objects
    // of the scene take precedence.
    EXPECT_EQ(&e.findFirst<TraceBehaviour>()->object(), &local);
    EXPECT_EQ(e.findAll<TraceBehaviour>().size(), 2u);
    EXPECT_EQ(e.findWithTag("Player"), &local);
    EXPECT_EQ(e.findAllWithTag("Player").size(), 1u);
    EXPECT_EQ(e.findByName("hidden"), nullptr);
    EXPECT_EQ(e.findByName("service"), &kept);
}

TEST(EngineFrame, TimeScaleZeroStopsStepsAndClockButNotUpdates) {
    Engine e;
    auto trace = std::make_shared<std::vector<std::string>>();
    e.createObject("o").add<TraceBehaviour>(trace);
    // Six frames, 0.1 s, get the clock and the steps going, so that their stopping can be seen.
    e.runFrames(6);
    float before = e.time().time();
    e.time().setTimeScale(0);
    trace->clear();
    e.runFrames(10);
    // Exact equality is right here: a paused frame must add nothing, not merely very little.
    EXPECT_EQ(e.time().time(), before);
    EXPECT_EQ(std::count(trace->begin(), trace->end(), "o:step"), 0);
    EXPECT_EQ(std::count(trace->begin(), trace->end(), "o:frame"), 10);
    EXPECT_FLOAT_EQ(e.time().deltaTime(), 0.0f);
}

TEST(EngineFrame, StepsKeepPaceWithFrames) {
    Engine e;
    auto trace = std::make_shared<std::vector<std::string>>();
    e.createObject("o").add<TraceBehaviour>(trace);
    e.runFrames(60);  // one second of 1/60 s frames: fifty 0.02 s steps
    // The count is exact, so rounding that loses or adds a single step over the second fails the
    // test.
    EXPECT_EQ(std::count(trace->begin(), trace->end(), "o:step"), 50);
    EXPECT_NEAR(e.time().time(), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace wildhop
