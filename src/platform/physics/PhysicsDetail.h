#pragma once

// Small helpers shared by the physics world's files: reading our collider back from a Box2D
// fixture, pair keys, planar poses and shape scales, and vector conversions.

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace wildhop::physics_detail {

inline Collider* colliderOf(const b2Fixture* f) {
    // Box2D offers user data through non-const access only; reading it changes nothing.
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

inline ColliderPairKey pairKey(HandleId a, HandleId b) {
    uint64_t x = (static_cast<uint64_t>(a.index) << 32) | a.generation;
    uint64_t y = (static_cast<uint64_t>(b.index) << 32) | b.generation;
    return {std::min(x, y), std::max(x, y)};
}

/// Planar pose of a transform: position, body angle and whether a half turn about the up
/// axis mirrors it.
struct PlanarPose {
    b2Vec2 position;
    float angle;
    bool mirrored;
};

inline PlanarPose planarPose(const Transform& t) {
    Vec3 p = t.position();
    Quat r = t.rotation();
    Vec3 up = r.rotate(Vec3::up());
    Vec3 right = r.rotate(Vec3::right());
    float angle = std::atan2(-up.x, up.y);
    // A facing turn about the up axis leaves "up" alone and flips "right".
    float expectedX = std::cos(angle), expectedY = std::sin(angle);
    bool mirrored = right.x * expectedX + right.y * expectedY < 0;
    return {{p.x, p.y}, angle, mirrored};
}

/// Signed planar scale of an object's shapes: world scale, with x negated when a half turn
/// mirrors the object.
inline Vec2 shapeScale(const SceneObject& o) {
    Vec3 s = o.transform().lossyScale();
    bool mirrored = o.bodyLink().mirrored;
    return {mirrored ? -s.x : s.x, s.y};
}

inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace wildhop::physics_detail
