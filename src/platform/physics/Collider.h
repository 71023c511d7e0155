#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/Math.h"

class b2Fixture;

namespace wildhop {

class SceneObject;

/// A collision shape on a scene object, solid or a trigger. Shapes follow the object's
/// world scale and mirroring.
class Collider : public Component {
public:
    static constexpr const char* kTypeName = "Collider";
    enum class Shape { Box, Circle };

    void describe(Fields& f) override;
    virtual Shape shape() const = 0;

    bool isTrigger() const { return isTrigger_; }
    /// Switching keeps contacts that are touching now: they end in the kind they began.
    void setTrigger(bool trigger);
    /// Shape centre relative to the object, in its local (unscaled) units.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    float friction() const { return friction_; }
    void setFriction(float friction);
    /// A gripping collider's friction holds whatever touches it: a plain contact takes the
    /// geometric mean of both frictions, so a frictionless body slides off any slope. Read
    /// when a contact begins.
    bool grip() const { return grip_; }
    void setGrip(bool grip) { grip_ = grip; }
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    /// Any touching contact or overlap of this collider with one on the given layers.
    bool isTouchingLayers(LayerMask layers) const;

    b2Fixture* fixture() const { return fixture_; }

protected:
    Collider() = default;
    void shapeChanged();

private:
    void attached() override;
    void detaching() override;
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    Vec2 offset_;
    float friction_ = 0.4f;
    bool grip_ = false;
    float bounciness_ = 0;
    b2Fixture* fixture_ = nullptr;  // owned by the Box2D world
    Vec2 builtScale_;               // the signed world scale the shape was built for
    /// The colliders it overlaps in the kinematic pass (usually none).
    std::vector<HandleId> kinematicPartners_;
};

class BoxCollider final : public Collider {
    WILDHOP_COMPONENT(BoxCollider)

public:
    BoxCollider() = default;
    void describe(Fields& f) override;
    Shape shape() const override { return Shape::Box; }
    /// Full width and height in local units.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

private:
    Vec2 size_{1, 1};
};

class CircleCollider final : public Collider {
    WILDHOP_COMPONENT(CircleCollider)

public:
    CircleCollider() = default;
    void describe(Fields& f) override;
    Shape shape() const override { return Shape::Circle; }
    float radius() const { return radius_; }
    void setRadius(float radius);

private:
    float radius_ = 0.5f;
};

/// A solid contact seen from one of its two objects.
struct Contact {
    Collider* collider = nullptr;  // this object's collider
    Collider* other = nullptr;     // the other object's collider
    /// Unit normal pointing from the other collider towards this one.
    Vec2 normal;
    Vec2 point;
    /// Velocity of the other body relative to this one.
    Vec2 relativeVelocity;
    SceneObject& otherObject() const { return other->object(); }
};

}  // namespace wildhop
