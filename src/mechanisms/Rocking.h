#pragma once

namespace wildhop {

/// The rocking shared by stars and rocking objects: 30 degrees a second, first 0.3 s in the
/// positive sense, then 0.6 s each way, about ±9 degrees around where the object stood.
struct Rocking {
    static constexpr float kFirstSwing = 0.3f;  // seconds from the resting angle out to one side
    static constexpr float kFullSwing = 0.6f;   // seconds from one side to the other
    static constexpr float kSpeed = 30;         // degrees per second

    /// One frame of `dt` seconds: counts down `timeDirection`, turning `direction` round when
    /// it has run out; the degrees to turn this frame.
    static float step(float& timeDirection, int& direction, float dt) {
        if (timeDirection >= 0) {
            timeDirection -= dt;
        } else {
            direction = -direction;
            timeDirection = kFullSwing;
        }
        return kSpeed * static_cast<float>(direction) * dt;
    }
};

}  // namespace wildhop
