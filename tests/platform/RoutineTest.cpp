/*
 * Checks when the engine resumes coroutine routines and delayed calls, and what ends them. Each
 * test builds its own Engine, puts a Timer on an object and steps whole frames by hand, then
 * compares what was logged with the frames or order it expects. Game time starts at zero and moves
 * 1/60 s a frame at time scale 1, so an expected frame number follows from the wait and the frame
 * it began in.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace wildhop {
namespace {

/// Keeps a log of frame numbers at which its routines and delayed calls ran.
class Timer final : public Behaviour {
    WILDHOP_COMPONENT(Timer)

public:
    std::vector<uint64_t> hits;
    std::vector<std::string> events;

    // Each pass starts a new wait from the frame that resumed it, so waits shorter than a frame
    // give one hit per frame, not several at once.
    Routine waitThenMark(float seconds, int count) {
        for (int i = 0; i < count; ++i) {
            co_await wait(seconds);
            hits.push_back(engine().time().frameCount());
        }
    }
    Routine markEveryFrame(int count) {
        for (int i = 0; i < count; ++i) {
            co_await nextFrame();
            hits.push_back(engine().time().frameCount());
        }
    }
    Routine selfDeactivating() {
        events.push_back("before");
        object().setActive(false);
        events.push_back("same stretch");  // the stretch runs on to its next wait
        // The ended routine is dropped at this wait; without it the code would run straight on and
        // log "never".
        co_await wait(0.0f);
        events.push_back("never");
    }
    void Mark() { events.push_back("call@" + std::to_string(engine().time().frameCount())); }
};

struct WaitCase {
    float seconds;
    uint64_t expectedFrame;  // started during frame 1's update, 1/60 s frames
};

class RoutineWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWait, ResumesOnFirstFrameWhoseTimeHasPassed) {
    Engine e;
    auto& t = e.createObject("t").add<Timer>();
    e.runFrame();  // frame 1
    t.startRoutine(t.waitThenMark(GetParam().seconds, 1));
    e.runFrames(120);
    ASSERT_EQ(t.hits.size(), 1u);
    EXPECT_EQ(t.hits[0], GetParam().expectedFrame);
}

// The routine starts at 1/60 s, so 0.02 s falls due at about 0.0367 s: frame 2 (0.0333 s) is too
// early and frame 3 (0.05 s) resumes it.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineWait,
                         ::testing::Values(WaitCase{0.0f, 2},     // never the waiting frame
                                           WaitCase{0.0001f, 2},  // shorter than a frame: one
                                           WaitCase{1.0f / 60.0f, 2}, WaitCase{0.02f, 3},
                                           WaitCase{0.1f, 7}, WaitCase{1.0f, 61}));

TEST(Routine, RunsAtOnceUpToItsFirstWait) {
    Engine e;
    auto& t = e.createObject("t").add<Timer>();
    auto immediate = [&]() -> Routine {
        t.events.push_back("ran");
        co_return;
    };
    t.startRoutine(immediate());
    EXPECT_EQ(t.events, std::vector<std::string>{"ran"});
}

TEST(Routine, NextFrameWaitsExactlyOneFrameEach) {
    Engine e;
    auto& t = e.createObject("t").add<Timer>();
    e.runFrame();
    t.startRoutine(t.markEveryFrame(3));
    e.runFrames(5);
    EXPECT_EQ(t.hits, (std::vector<uint64_t>{2, 3, 4}));
}

// Frames keep counting at scale 0 while game time stands still, so the first hit comes in frame
// 31. The 0.05 s call then needs three frames of 1/60 s, which gives frame 33.
TEST(Routine, StandsStillAtTimeScaleZero) {
    Engine e;
    auto& t = e.createObject("t").add<Timer>();
    t.startRoutine(t.waitThenMark(0.0001f, 5));
    t.invoke(&Timer::Mark, 0.05f);
    e.time().setTimeScale(0);
    e.runFrames(30);
    EXPECT_TRUE(t.hits.empty());
    EXPECT_TRUE(t.events.empty());
    e.time().setTimeScale(1);
    e.runFrames(5);
    EXPECT_EQ(t.hits, (std::vector<uint64_t>{31, 32, 33, 34, 35}));
    EXPECT_EQ(t.events, std::vector<std::string>{"call@33"});
}

TEST(Routine, EndsOnDeactivationButDelayedCallsSurvive) {
    Engine e;
    auto& o = e.createObject("t");
    auto& t = o.add<Timer>();
    RoutineId id = t.startRoutine(t.waitThenMark(0.05f, 1));
    t.invoke(&Timer::Mark, 0.05f);
    // The routine ends at once, but the delayed call stays queued and runs although the object is
    // still inactive.
    o.setActive(false);
    EXPECT_FALSE(e.scheduler().isRunning(id));
    e.runFrames(10);
    EXPECT_TRUE(t.hits.empty());
    EXPECT_EQ(t.events.size(), 1u) << "the delayed call still ran";
    o.setActive(true);
    e.runFrames(10);
    EXPECT_TRUE(t.hits.empty()) << "an ended routine is never resumed";
}

TEST(Routine, DeactivatedInsideItsStretchFinishesTheStretchOnly) {
    Engine e;
    auto& o = e.createObject("t");
    auto& t = o.add<Timer>();
    t.startRoutine(t.selfDeactivating());
    // Reactivated before the next frame, so a routine that was merely paused would resume and log
    // "never".
    o.setActive(true);
    e.runFrames(5);
    EXPECT_EQ(t.events, (std::vector<std::string>{"before", "same stretch"}));
}

TEST(Routine, RoutinesAndCallsEndWithTheirObject) {
    Engine e;
    auto& o = e.createObject("t");
    auto& t = o.add<Timer>();
    t.startRoutine(t.waitThenMark(0.05f, 1));
    t.invoke(&Timer::Mark, 0.05f);
    EXPECT_EQ(e.scheduler().liveCount(), 2u);
    e.destroy(o);
    e.runFrames(10);
    EXPECT_EQ(e.scheduler().liveCount(), 0u);
}

TEST(Routine, InactiveObjectNeverStartsARoutine) {
    Engine e;
    auto& o = e.createObject("t");
    auto& t = o.add<Timer>();
    o.setActive(false);
    RoutineId id = t.startRoutine(t.waitThenMark(0.0f, 1));
    EXPECT_FALSE(e.scheduler().isRunning(id));
    o.setActive(true);
    e.runFrames(3);
    EXPECT_TRUE(t.hits.empty());
}

TEST(Routine, StopEndsOneRoutineOnly) {
    Engine e;
    auto& t = e.createObject("t").add<Timer>();
    RoutineId first = t.startRoutine(t.waitThenMark(0.0f, 3));
    t.startRoutine(t.waitThenMark(0.0f, 3));
    // Both routines log once in frame 1; the second then has two passes left, giving four hits
    // instead of six.
    e.runFrame();
    t.stopRoutine(first);
    e.runFrames(5);
    EXPECT_EQ(t.hits.size(), 4u);  // 1 + 3
}

TEST(Routine, DueRoutinesResumeInTheOrderTheyFellDue) {
    Engine e;
    auto& t = e.createObject("t").add<Timer>();
    std::vector<int> order;
    // Captures live in the closure, not in the coroutine frame, so the lambda must outlast its
    // routines; tag and seconds are parameters and are copied into the frame.
    auto tagged = [&](int tag, float seconds) -> Routine {
        co_await wait(seconds);
        order.push_back(tag);
    };
    t.startRoutine(tagged(1, 0.05f));
    t.startRoutine(tagged(2, 0.03f));
    t.startRoutine(tagged(3, 0.04f));
    // Tag 3 comes before tag 1 because 0.04 s is due before 0.05 s, although tag 1 was started
    // first.
    e.runFrames(6);  // all three fall due by frame 4 (0.067 s)
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
}

TEST(Routine, DelayedCallOfARemovedBehaviourNeverRuns) {
    Engine e;
    auto& o = e.createObject("t");
    auto& t = o.add<Timer>();
    // A second Timer on the same object shows that the dropped call is not passed on to a sibling
    // of the same type.
    auto& other = o.add<Timer>();
    t.invoke(&Timer::Mark, 0.05f);
    e.destroy(t);
    e.runFrames(10);  // the call would write into freed memory; the sanitizer build sees it
    EXPECT_EQ(o.get<Timer>(), &other);
    EXPECT_TRUE(other.events.empty());
}

}  // namespace
}  // namespace wildhop
