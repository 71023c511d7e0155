/*
 * Feeds scripted touches to a TouchButtons tracker and compares the events it returns, in order,
 * with readable names such as "press R". The tracker remembers fingers between updates, so the
 * frames of a case must run in sequence. A finger stays tied to the button it began on, and where
 * it ends decides whether its release is also a tap.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/ui/TouchButtons.h"

namespace wildhop {
namespace {

// Two buttons side by side: "R" (move right) on x in [0, 100], "J" (jump) on [200, 300].
const HandleId kRight{1, 1};
const HandleId kJump{2, 1};

// Hit testing by x alone; the gap between the buttons, such as x = 150, gives an empty handle.
HandleId under(Vec2 p) {
    if (p.x >= 0 && p.x <= 100) {
        return kRight;
    }
    if (p.x >= 200 && p.x <= 300) {
        return kJump;
    }
    return {};
}

std::string name(const ButtonEvent& e) {
    std::string kind = e.kind == ButtonEvent::Kind::Press     ? "press"
                       : e.kind == ButtonEvent::Kind::Release ? "release"
                                                              : "tap";
    // A handle that is neither button becomes " ?", so a wrong handle fails the comparison instead
    // of passing as R or J.
    return kind + (e.button == kRight ? " R" : e.button == kJump ? " J" : " ?");
}

using Phase = Touch::Phase;
// The touches reported in one update and the exact events that update must return.
struct Frame {
    std::vector<Touch> touches;
    std::vector<std::string> events;
};
struct Case {
    const char* what;
    std::vector<Frame> frames;
};

// Each touch is a finger id, a position and a phase. An empty event list means the update must
// stay silent. In the last case the finger disappears without an Ended phase, so a release is due
// but no tap.
const Case kCases[] = {
    {"hold right while a second finger taps jump",
     {{{{0, {50, 50}, Phase::Began}}, {"press R"}},
      {{{0, {50, 50}, Phase::Held}, {1, {250, 50}, Phase::Began}}, {"press J"}},
      {{{0, {55, 50}, Phase::Held}, {1, {250, 50}, Phase::Ended}}, {"release J", "tap J"}},
      {{{0, {55, 50}, Phase::Held}}, {}},
      {{{0, {55, 50}, Phase::Ended}}, {"release R", "tap R"}}}},
    {"lifting off the button releases it without a tap",
     {{{{0, {50, 50}, Phase::Began}}, {"press R"}},
      {{{0, {150, 50}, Phase::Held}}, {}},
      {{{0, {150, 50}, Phase::Ended}}, {"release R"}}}},
    {"sliding onto a button from outside does nothing",
     {{{{0, {150, 50}, Phase::Began}}, {}},
      {{{0, {250, 50}, Phase::Held}}, {}},
      {{{0, {250, 50}, Phase::Ended}}, {}}}},
    {"a finger that slides to the other button still releases the first",
     {{{{0, {50, 50}, Phase::Began}}, {"press R"}},
      {{{0, {250, 50}, Phase::Ended}}, {"release R"}}}},
    {"down and up between two frames is a whole tap",
     {{{{3, {250, 50}, Phase::Ended}}, {"press J", "release J", "tap J"}}}},
    {"two fingers on one button: released by each",
     {{{{0, {20, 50}, Phase::Began}, {1, {80, 50}, Phase::Began}}, {"press R", "press R"}},
      {{{0, {20, 50}, Phase::Ended}, {1, {80, 50}, Phase::Held}}, {"release R", "tap R"}},
      {{{1, {80, 50}, Phase::Ended}}, {"release R", "tap R"}}}},
    {"a finger lost without lifting lets go",
     {{{{0, {50, 50}, Phase::Began}}, {"press R"}}, {{}, {"release R"}}}},
};

TEST(TouchButtons, EventsFrameByFrame) {
    for (const Case& c : kCases) {
        // A new tracker for each case keeps fingers of one case from leaking into the next.
        TouchButtons tracker;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            std::vector<std::string> got;
            for (const ButtonEvent& e : tracker.update(c.frames[f].touches, under)) {
                got.push_back(name(e));
            }
            EXPECT_EQ(got, c.frames[f].events) << c.what << ", frame " << f + 1;
        }
    }
}

TEST(TouchButtons, HeldWhileAFingerIsDownOnIt) {
    TouchButtons tracker;
    tracker.update({{0, {50, 50}, Phase::Began}}, under);
    EXPECT_TRUE(tracker.isHeld(kRight));
    EXPECT_FALSE(tracker.isHeld(kJump));
    tracker.update({{0, {50, 50}, Phase::Ended}}, under);
    EXPECT_FALSE(tracker.isHeld(kRight));
}

}  // namespace
}  // namespace wildhop
