#pragma once

class b2Body;

namespace wildhop {

/// What the physics world keeps on each scene object that has colliders or a body.
struct BodyLink {
    b2Body* body = nullptr;   // owned by the Box2D world
    bool pushQueued = false;  // the transform moved; push its pose before the next step
    bool mirrored = false;    // facing mirrored by a half turn about the up axis
    float angle = 0;          // the body angle last pushed or written back
    float writtenX = 0, writtenY = 0;
};

}  // namespace wildhop
