#pragma once

// A bare Box2D world holding the same bodies as an engine's physics world: same kinds, poses,
// velocities, masses and shapes, with the layer matrix as Box2D's own category bits. Stepping
// it is what Box2D alone costs for the scene; the engine's frame is measured against it.

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/Collider.h"

namespace wildhop::bench {

struct BareWorld {
    std::unique_ptr<b2World> world;
    /// The copy of each body of the engine's world, by the engine's body.
    std::vector<std::pair<const b2Body*, b2Body*>> copies;

    b2Body* copyOf(const b2Body* original) const {
        for (const auto& [from, to] : copies) {
            if (from == original) {
                return to;
            }
        }
        return nullptr;
    }
};

inline BareWorld copyWorld(Engine& engine) {
    PhysicsWorld& physics = engine.physics();
    b2World& source = physics.world();
    BareWorld bare;
    bare.world = std::make_unique<b2World>(source.GetGravity());
    // Box2D lists bodies newest first; copies are made oldest first, as the engine made them,
    // so that the broad phase orders its pairs the same way (it walks the contact list of
    // the second body of a pair, and a floor with thousands of contacts must not be that).
    std::vector<b2Body*> bodies;
    for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
        bodies.push_back(b);
    }
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        b2Body* b = *it;
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        def.allowSleep = b->IsSleepingAllowed();
        def.awake = b->IsAwake();
        def.enabled = b->IsEnabled();
        b2Body* copy = bare.world->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            auto* collider = reinterpret_cast<Collider*>(f->GetUserData().pointer);
            const int layer = collider->object().layer();
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.isSensor = f->IsSensor();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.density = f->GetDensity();
            fd.filter.categoryBits = static_cast<uint16_t>(1u << (layer % 16));
            uint16_t mask = 0;
            for (int other = 0; other < 16; ++other) {
                if (physics.layersCollide(layer, other)) {
                    mask |= static_cast<uint16_t>(1u << other);
                }
            }
            fd.filter.maskBits = mask;
            copy->CreateFixture(&fd);
        }
        if (def.type == b2_dynamicBody) {
            b2MassData md;
            b->GetMassData(&md);
            copy->SetMassData(&md);
        }
        bare.copies.emplace_back(b, copy);
    }
    return bare;
}

/// The first fixture a ray meets, as a probe asks Box2D: a point test at the origin, then the
/// ray itself.
inline bool bareProbe(b2World& world, b2Vec2 origin, b2Vec2 direction, float length) {
    struct Point final : b2QueryCallback {
        b2Vec2 p;
        bool hit = false;
        bool ReportFixture(b2Fixture* f) override {
            hit = f->TestPoint(p);
            return !hit;
        }
    } point;
    point.p = origin;
    b2AABB box;
    box.lowerBound = origin - b2Vec2(0.0001f, 0.0001f);
    box.upperBound = origin + b2Vec2(0.0001f, 0.0001f);
    world.QueryAABB(&point, box);
    if (point.hit) {
        return true;
    }
    struct Ray final : b2RayCastCallback {
        bool hit = false;
        float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
            hit = true;
            return fraction;
        }
    } ray;
    world.RayCast(&ray, origin, origin + length * direction);
    return ray.hit;
}

/// Whether a body touches anything, as a ground test asks Box2D.
inline bool bareTouching(const b2Body& body) {
    for (const b2ContactEdge* e = body.GetContactList(); e; e = e->next) {
        if (e->contact->IsTouching()) {
            return true;
        }
    }
    return false;
}

}  // namespace wildhop::bench
