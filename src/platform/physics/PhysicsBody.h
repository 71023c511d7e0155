#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace wildhop {

/// A dynamic rigid body (or a kinematic one when `isKinematic`). Without one, an object's
/// colliders sit on a static body that follows the transform.
class PhysicsBody final : public Component {
    WILDHOP_COMPONENT(PhysicsBody)

public:
    PhysicsBody() = default;
    void describe(Fields& f) override;

    /// Velocity in units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    /// Angular velocity in degrees per second.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    /// A kinematic body keeps its pose (or its set velocity), ignoring gravity and forces.
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    /// Mass in kilograms; the colliders' shapes only spread it for rotation.
    float mass() const { return mass_; }
    void setMass(float mass);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    /// Force in newtons for one physics step: the velocity changes once by F × step ÷ mass.
    void addForce(Vec2 force);
    bool isAwake() const;

    /// Damping per second; applies from the next step.
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float damping);
    /// Whether the body may fall asleep when it rests.
    bool canSleep() const { return canSleep_; }
    void setCanSleep(bool canSleep);

private:
    void attached() override;
    void detaching() override;
    friend class PhysicsWorld;

    float mass_ = 1;
    float gravityScale_ = 1;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    Vec2 velocity_;  // held until the body exists in the world
    float angularVelocity_ = 0;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    bool canSleep_ = true;
};

}  // namespace wildhop
