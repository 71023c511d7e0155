#pragma once

#include <cstdint>

namespace wildhop {

/// The game clock. Inside a physics step "now" is that step's time and the delta is the
/// step length; inside a frame update "now" is the frame's game time and the delta is the
/// frame time times the time scale.
class Time {
public:
    /// Seconds of game time now.
    float time() const { return static_cast<float>(now()); }
    double now() const { return inStep_ ? stepClock_ : frameClock_; }
    /// Seconds since the previous frame (or the step length inside a step), scaled.
    float deltaTime() const { return inStep_ ? fixedDeltaTime_ : frameDelta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    /// Physics step length in seconds.
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 0 ? seconds : 0.02f; }
    /// 1 runs the game, 0 pauses it: steps, routines and the clock stand still.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    uint64_t frameCount() const { return frameCount_; }
    bool inPhysicsStep() const { return inStep_; }

private:
    friend class Engine;
    double frameClock_ = 0;
    double stepClock_ = 0;
    double accumulator_ = 0;
    float frameDelta_ = 0;
    float unscaledDelta_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    uint64_t frameCount_ = 0;
    bool inStep_ = false;
};

}  // namespace wildhop
