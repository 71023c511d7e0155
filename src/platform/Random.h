#pragma once

#include <cstdint>

#include "platform/Math.h"

namespace wildhop {

/// The game's one random generator (PCG32): the same seed gives the same draws on every
/// machine.
class Random {
public:
    explicit Random(uint64_t seed = 0) { reseed(seed); }
    void reseed(uint64_t seed);
    uint32_t next();
    /// Integer in [lo, hi): hi is excluded. Returns lo when the range is empty.
    int range(int lo, int hi);
    /// Float in [lo, hi]: both ends included.
    float range(float lo, float hi);
    /// Float in [0, 1].
    float value();
    Vec3 insideUnitSphere();
    Vec2 insideUnitCircle();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

}  // namespace wildhop
