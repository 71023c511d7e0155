/*
 * Keeps a collider's settings and passes changes to the physics world, which builds the fixture
 * from them. The setters here store first and then call shapeChanged, because the world reads the
 * values back through the getters.
 */
#include "platform/physics/Collider.h"

#include "platform/Engine.h"

namespace wildhop {

void Collider::describe(Fields& f) {
    f("isTrigger", isTrigger_);
    f("offset", offset_);
    f("friction", friction_);
    f("grip", grip_);
    f("bounciness", bounciness_);
}

// Without a fixture there is nothing to update: createFixture reads the stored values when it
// builds one.
void Collider::shapeChanged() {
    if (hasOwner() && fixture_) {
        object().engine().physics().colliderChanged(*this);
    }
}

void Collider::setTrigger(bool trigger) {
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider::setFriction(float friction) {
    friction_ = friction;
    shapeChanged();
}

void Collider::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    shapeChanged();
}

bool Collider::isTouchingLayers(LayerMask layers) const {
    return hasOwner() && object().engine().physics().isTouchingLayers(*this, layers);
}

void Collider::attached() {
    object().engine().physics().colliderAdded(*this);
}
void Collider::detaching() {
    object().engine().physics().colliderRemoved(*this);
}

void BoxCollider::describe(Fields& f) {
    Collider::describe(f);
    f("size", size_);
}

// The built half extent ignores sign and has a floor: width 2 at scale -1.5 gives 1.5, width 0
// gives 0.001.
void BoxCollider::setSize(Vec2 size) {
    size_ = size;
    shapeChanged();
}

void CircleCollider::describe(Fields& f) {
    Collider::describe(f);
    f("radius", radius_);
}

// The larger scale axis wins: radius 0.5 at scale (2, -3) is built as 1.5.
void CircleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

}  // namespace wildhop
