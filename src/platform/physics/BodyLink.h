#pragma once

#include <cstdint>

class b2Body;

namespace wildhop {

/// What the physics world keeps on each scene object that has colliders or a body.
struct BodyLink {
    b2Body* body = nullptr;   // owned by the Box2D world
    bool pushQueued = false;  // the transform moved; push its pose before the next step
    bool mirrored = false;    // facing mirrored by a half turn about the up axis
    float angle = 0;          // the body angle last pushed or written back
    float writtenX = 0, writtenY = 0;
    /// Where the object sits in the world's list of moving bodies; kNotMoving when absent.
    static constexpr uint32_t kNotMoving = UINT32_MAX;
    uint32_t moverSlot = kNotMoving;
};

}  // namespace wildhop
