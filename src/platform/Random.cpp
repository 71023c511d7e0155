/*
 * Advances a 64-bit linear congruential state and scrambles the old state into each 32-bit draw;
 * the ranges and shapes all consume next(), so adding or reordering calls changes later results.
 */
#include "platform/Random.h"

namespace wildhop {

void Random::reseed(uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through its full period.
    inc_ = (seed << 1u) | 1u;
    next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    next();
}

uint32_t Random::next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int lo, int hi) {
    if (hi <= lo) {
        return lo;
    }
    // Widening first keeps hi - lo from overflowing int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Multiply-shift keeps the draw uniform enough and free of modulo bias for small spans.
    uint64_t pick = (static_cast<uint64_t>(next()) * span) >> 32u;
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(pick));
}

float Random::value() {
    return static_cast<float>(next() / 4294967295.0);
}

float Random::range(float lo, float hi) {
    return lo + (hi - lo) * value();
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        // Braces fix the draw order as x, y, z; points outside the sphere are redrawn.
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

}  // namespace wildhop
