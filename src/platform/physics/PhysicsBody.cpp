/*
 * Holds a rigid body's settings and hands them to its Box2D body when there is one. Simple
 * settings go straight to that body, while kind, mass and rotation lock go through bodyChanged,
 * where the world reapplies type and mass together. Velocities are read live from the body, or
 * from the stored values without one.
 */
#include "platform/physics/PhysicsBody.h"

#include <box2d/box2d.h>

#include "platform/Engine.h"

namespace wildhop {

void PhysicsBody::describe(Fields& f) {
    f("mass", mass_);
    f("gravityScale", gravityScale_);
    f("isKinematic", isKinematic_);
    f("freezeRotation", freezeRotation_);
    f("linearDamping", linearDamping_);
    f("angularDamping", angularDamping_);
    f("canSleep", canSleep_);
}

namespace {
// Null without an owner or before the world has made the body, so a non-null result also proves
// object() is usable.
b2Body* bodyOf(const PhysicsBody& pb) {
    return pb.hasOwner() ? pb.object().bodyLink().body : nullptr;
}
}  // namespace

Vec2 PhysicsBody::velocity() const {
    if (b2Body* b = bodyOf(*this)) {
        b2Vec2 v = b->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocity_;
}

void PhysicsBody::setVelocity(Vec2 v) {
    // Stored even without a body: a new body starts static, and its switch to dynamic applies this
    // value.
    velocity_ = v;
    if (b2Body* b = bodyOf(*this)) {
        b->SetLinearVelocity({v.x, v.y});
        if (v.x != 0 || v.y != 0) {
            b->SetAwake(true);
        }
    }
}

float PhysicsBody::angularVelocity() const {
    if (b2Body* b = bodyOf(*this)) {
        return b->GetAngularVelocity() * kRadToDeg;
    }
    return angularVelocity_;
}

void PhysicsBody::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (b2Body* b = bodyOf(*this)) {
        // The component keeps degrees, Box2D takes radians: 180 becomes about 3.14.
        b->SetAngularVelocity(degreesPerSecond * kDegToRad);
    }
}

void PhysicsBody::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (b2Body* b = bodyOf(*this)) {
        b->SetGravityScale(scale);
        // A sleeping body is not integrated, so without this it would hang still after its scale
        // goes from 0 to 1.
        b->SetAwake(true);
    }
}

void PhysicsBody::setKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) {
        return;
    }
    isKinematic_ = kinematic;
    if (b2Body* b = bodyOf(*this)) {
        // Must be read before bodyChanged, which gives velocity_ to a body turning dynamic: one
        // gliding at (3, 0) carries on at (3, 0).
        velocity_ = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
        if (kinematic) {
            velocity_ = {};
        }
        object().engine().physics().bodyChanged(object());
    }
}

void PhysicsBody::setMass(float mass) {
    // Zero and negative masses become 0.0001, since Box2D would turn them into 1 kg.
    mass_ = mass > 0 ? mass : 0.0001f;
    if (hasOwner() && bodyOf(*this)) {
        object().engine().physics().bodyChanged(object());
    }
}

void PhysicsBody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (bodyOf(*this)) {
        // Box2D recomputes the mass from the shapes here; the world puts ours back.
        object().engine().physics().bodyChanged(object());
    }
}

void PhysicsBody::addForce(Vec2 force) {
    b2Body* b = bodyOf(*this);
    // Forces are not held like velocities: without a dynamic body the call does nothing.
    if (b && b->GetType() == b2_dynamicBody) {
        // Box2D integrates v += step × F ÷ m once and then clears the force.
        b->ApplyForceToCenter({force.x, force.y}, true);
    }
}

void PhysicsBody::setLinearDamping(float damping) {
    linearDamping_ = damping;
    if (b2Body* b = bodyOf(*this)) {
        b->SetLinearDamping(damping);
    }
}

void PhysicsBody::setAngularDamping(float damping) {
    angularDamping_ = damping;
    if (b2Body* b = bodyOf(*this)) {
        b->SetAngularDamping(damping);
    }
}

void PhysicsBody::setCanSleep(bool canSleep) {
    canSleep_ = canSleep;
    if (b2Body* b = bodyOf(*this)) {
        // Disallowing sleep also wakes a sleeping body.
        b->SetSleepingAllowed(canSleep);
    }
}

bool PhysicsBody::isAwake() const {
    b2Body* b = bodyOf(*this);
    return b && b->IsAwake();
}

void PhysicsBody::attached() {
    // Turns the static body of an object that had only colliders into a moving one, or creates the
    // body; an inactive object waits for activation.
    object().engine().physics().bodyChanged(object());
}
void PhysicsBody::detaching() {
    object().engine().physics().bodyChanged(object());
}

}  // namespace wildhop
