#pragma once

namespace wildhop {

/// Real time between frames, made safe for the fixed-step simulation. A frame never counts
/// for more than kMaxFrameTime, so after a stall (a slow machine, a dragged window, a
/// breakpoint) the game runs at most a few physics steps and slows down instead of piling
/// up steps that make the next frame slower still.
class FramePacer {
public:
    /// 0.1 s: five steps of 0.02 s at most per frame.
    static constexpr double kMaxFrameTime = 0.1;
    /// Without vsync the loop waits so frames are at least this long (about 120 a second).
    static constexpr double kMinFrameTime = 1.0 / 120.0;

    /// The frame time to run for `elapsedSeconds` of real time since the previous frame.
    static float frameTime(double elapsedSeconds);
    /// How long to wait before the next frame when `spentSeconds` went by without vsync.
    static double idleTime(double spentSeconds);
};

}  // namespace wildhop
