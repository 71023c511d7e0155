// Body and shape sync: each active object with colliders or a body gets a Box2D body (static
// when it has colliders only), its colliders become fixtures, changed transforms are pushed
// into the bodies before a step or a query, and body poses are written back after a step.

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsDetail.h"
#include "platform/physics/PhysicsWorld.h"

namespace wildhop {

using namespace physics_detail;

// ---- bodies -------------------------------------------------------------------------

void PhysicsWorld::ensureBody(SceneObject& object) {
    BodyLink& link = object.bodyLink();
    if (link.body) {
        return;
    }
    b2BodyDef def;
    PlanarPose pose = planarPose(object.transform());
    def.position = pose.position;
    def.angle = pose.angle;
    def.enabled = object.activeInHierarchy();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&object);
    link.body = world_->CreateBody(&def);
    link.mirrored = pose.mirrored;
    link.angle = pose.angle;
    link.writtenX = pose.position.x;
    link.writtenY = pose.position.y;
    applyBodySettings(object);
}

void PhysicsWorld::applyBodySettings(SceneObject& object) {
    BodyLink& link = object.bodyLink();
    b2Body* body = link.body;
    PhysicsBody* pb = object.get<PhysicsBody>();
    b2BodyType type = !pb ? b2_staticBody : pb->isKinematic() ? b2_kinematicBody : b2_dynamicBody;
    bool switched = body->GetType() != type;
    if (switched) {
        body->SetType(type);
    }
    if (pb) {
        body->SetGravityScale(pb->gravityScale_);
        body->SetFixedRotation(pb->freezeRotation_);
        body->SetLinearDamping(pb->linearDamping_);
        body->SetAngularDamping(pb->angularDamping_);
        body->SetSleepingAllowed(pb->canSleep_);
        // The held velocity applies when the body starts moving under this kind; a body
        // that keeps its kind (a mass change) keeps the velocity it has.
        if (type == b2_kinematicBody) {
            body->SetLinearVelocity(b2Vec2_zero);
            body->SetAngularVelocity(0);
        } else if (switched) {
            body->SetLinearVelocity(toB2(pb->velocity_));
            body->SetAngularVelocity(pb->angularVelocity_ * kDegToRad);
        }
    }
    applyMass(object);
    trackMover(object, type != b2_staticBody);
}

void PhysicsWorld::applyMass(SceneObject& object) {
    b2Body* body = object.bodyLink().body;
    if (!body || body->GetType() != b2_dynamicBody) {
        return;
    }
    PhysicsBody* pb = object.get<PhysicsBody>();
    float mass = pb ? pb->mass_ : 1.0f;
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    if (md.mass > 0) {
        // Keep the shapes' spread of mass for rotation, scaled to the requested mass.
        float ratio = mass / md.mass;
        b2Vec2 c = md.center;
        float centreTerm = md.mass * b2Dot(c, c);
        md.I = (md.I - centreTerm) * ratio + mass * b2Dot(c, c);
    } else {
        md.center = b2Vec2_zero;
        md.I = mass * 0.1f;
    }
    md.mass = mass;
    body->SetMassData(&md);
}

void PhysicsWorld::trackMover(SceneObject& object, bool moving) {
    uint32_t& slot = object.bodyLink().moverSlot;
    const bool listed = slot != BodyLink::kNotMoving;
    if (moving && !listed) {
        slot = static_cast<uint32_t>(movers_.size());
        movers_.push_back(&object);
    } else if (!moving && listed) {
        SceneObject* last = movers_.back();
        movers_[slot] = last;
        last->bodyLink().moverSlot = slot;
        movers_.pop_back();
        slot = BodyLink::kNotMoving;
    }
}

void PhysicsWorld::objectActivated(SceneObject& object) {
    bool wantsBody = object.get<PhysicsBody>() != nullptr || object.get<Collider>() != nullptr;
    if (!wantsBody) {
        return;
    }
    BodyLink& link = object.bodyLink();
    if (!link.body) {
        ensureBody(object);
        for (Collider* c : object.getAll<Collider>()) {
            createFixture(*c, *link.body);
        }
        applyMass(object);
    } else {
        // Colliders and bodies added or removed while it was switched off join now.
        for (Collider* c : object.getAll<Collider>()) {
            if (!c->fixture_) {
                createFixture(*c, *link.body);
            }
        }
        applyBodySettings(object);
        link.body->SetEnabled(true);
        queuePush(object);
    }
    link.body->SetAwake(true);
}

void PhysicsWorld::objectDeactivated(SceneObject& object) {
    if (b2Body* body = object.bodyLink().body) {
        // Switching the body off ends its contacts; the other objects hear of it.
        body->SetEnabled(false);
    }
}

void PhysicsWorld::objectDestroyed(SceneObject& object) {
    BodyLink& link = object.bodyLink();
    if (!link.body) {
        return;
    }
    trackMover(object, false);
    for (b2Fixture* f = link.body->GetFixtureList(); f; f = f->GetNext()) {
        endKinematicPairsOf(*colliderOf(f));
        colliderOf(f)->fixture_ = nullptr;
    }
    world_->DestroyBody(link.body);
    link.body = nullptr;
}

namespace {

/// The one shape builder: writes the collider's shape at `scale` into `shape`, which is a
/// circle for a circle collider and a polygon for a box. New fixtures and scale changes (edited
/// in place, so touching contacts carry on) both come here.
void buildShape(const Collider& collider, Vec2 scale, b2Shape& shape) {
    const b2Vec2 offset{collider.offset().x * scale.x, collider.offset().y * scale.y};
    if (collider.shape() == Collider::Shape::Circle) {
        auto& circle = static_cast<b2CircleShape&>(shape);
        const auto& cc = static_cast<const CircleCollider&>(collider);
        circle.m_radius = cc.radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
        circle.m_p = offset;
    } else {
        auto& box = static_cast<b2PolygonShape&>(shape);
        const auto& bc = static_cast<const BoxCollider&>(collider);
        float hx = std::max(std::fabs(bc.size().x * scale.x) * 0.5f, 0.001f);
        float hy = std::max(std::fabs(bc.size().y * scale.y) * 0.5f, 0.001f);
        box.SetAsBox(hx, hy, offset, 0);
    }
}

}  // namespace

void PhysicsWorld::createFixture(Collider& collider, b2Body& body) {
    Vec2 scale = shapeScale(collider.object());
    b2FixtureDef def;
    b2CircleShape circle;
    b2PolygonShape box;
    b2Shape& shape = collider.shape() == Collider::Shape::Circle ? static_cast<b2Shape&>(circle)
                                                                 : static_cast<b2Shape&>(box);
    buildShape(collider, scale, shape);
    def.shape = &shape;
    def.isSensor = collider.isTrigger();
    def.friction = collider.friction();
    def.restitution = collider.bounciness();
    def.density = 1.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    collider.fixture_ = body.CreateFixture(&def);
    collider.builtScale_ = scale;
}

void PhysicsWorld::destroyFixture(Collider& collider) {
    if (!collider.fixture_) {
        return;
    }
    b2Body* body = collider.fixture_->GetBody();
    body->DestroyFixture(collider.fixture_);  // ends its contacts
    collider.fixture_ = nullptr;
}

void PhysicsWorld::colliderAdded(Collider& collider) {
    SceneObject& object = collider.object();
    if (!object.activeInHierarchy()) {
        return;
    }
    if (!object.bodyLink().body) {
        objectActivated(object);
        return;
    }
    createFixture(collider, *object.bodyLink().body);
    applyMass(object);
}

void PhysicsWorld::colliderRemoved(Collider& collider) {
    SceneObject& object = collider.object();
    endKinematicPairsOf(collider);
    destroyFixture(collider);
    applyMass(object);
}

void PhysicsWorld::colliderChanged(Collider& collider) {
    b2Fixture* f = collider.fixture_;
    if (!f) {
        return;
    }
    // Box2D keeps a touching contact through a sensor switch, which is the rule we want:
    // no new begin, and the end is reported in the kind it began with (contactKinds_).
    f->SetSensor(collider.isTrigger());
    f->SetFriction(collider.friction());
    f->SetRestitution(collider.bounciness());
    rebuildShape(collider, shapeScale(collider.object()));
    wakeTouching(*f->GetBody());
}

void PhysicsWorld::rebuildShape(Collider& collider, Vec2 scale) {
    b2Fixture* f = collider.fixture_;
    if (!f) {
        return;
    }
    // Shapes are edited in place so that touching contacts carry on through a scale change.
    buildShape(collider, scale, *f->GetShape());
    collider.builtScale_ = scale;
    b2Body* body = f->GetBody();
    applyMass(collider.object());
    body->SetTransform(body->GetPosition(), body->GetAngle());  // refresh broad-phase bounds
    body->SetAwake(true);
}

void PhysicsWorld::bodyChanged(SceneObject& object) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (!object.bodyLink().body) {
        objectActivated(object);
        return;
    }
    applyBodySettings(object);
    object.bodyLink().body->SetAwake(true);
}

void PhysicsWorld::layerChanged(SceneObject& object) {
    if (b2Body* body = object.bodyLink().body) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            f->Refilter();
        }
    }
}

// ---- poses --------------------------------------------------------------------------

void PhysicsWorld::queuePush(SceneObject& object) {
    BodyLink& link = object.bodyLink();
    if (!link.pushQueued) {
        link.pushQueued = true;
        pushQueue_.emplace_back(&object);
    }
}

void PhysicsWorld::pushPoses() {
    // Index loop: pushing never queues more, but stay safe if it ever does.
    for (size_t i = 0; i < pushQueue_.size(); ++i) {
        if (SceneObject* o = pushQueue_[i].get()) {
            o->bodyLink().pushQueued = false;
            pushPose(*o);
        }
    }
    pushQueue_.clear();
}

void PhysicsWorld::pushPose(SceneObject& object) {
    BodyLink& link = object.bodyLink();
    if (!link.body) {
        return;
    }
    PlanarPose pose = planarPose(object.transform());
    link.mirrored = pose.mirrored;
    link.angle = pose.angle;
    link.writtenX = pose.position.x;
    link.writtenY = pose.position.y;
    link.body->SetTransform(pose.position, pose.angle);
    if (link.body->GetType() != b2_staticBody) {
        link.body->SetAwake(true);
    }
    Vec2 scale = shapeScale(object);
    for (b2Fixture* f = link.body->GetFixtureList(); f; f = f->GetNext()) {
        Collider* c = colliderOf(f);
        if (!(c->builtScale_.x == scale.x && c->builtScale_.y == scale.y)) {
            rebuildShape(*c, scale);
        }
    }
    wakeTouching(*link.body);
}

void PhysicsWorld::writeBack() {
    kinematicBodies_ = 0;
    for (SceneObject* o : movers_) {
        BodyLink& link = o->bodyLink();
        b2Body* body = link.body;
        kinematicBodies_ += body->GetType() == b2_kinematicBody;
        if (!body->IsAwake() || !body->IsEnabled()) {
            continue;
        }
        const b2Vec2& p = body->GetPosition();
        float angle = body->GetAngle();
        bool moved = p.x != link.writtenX || p.y != link.writtenY;
        bool turned = angle != link.angle;
        if (!moved && !turned) {
            continue;
        }
        link.writtenX = p.x;
        link.writtenY = p.y;
        if (turned) {
            // Rebuild the rotation only when the body really turned, so facing quaternions
            // set by the game keep their exact values.
            link.angle = angle;
            Quat q = Quat::angleAxis(angle * kRadToDeg, Vec3::forward());
            if (link.mirrored) {
                q = q * Quat::angleAxis(180.0f, Vec3::up());
            }
            o->transform().setPoseFromPhysics(p.x, p.y, &q);
        } else {
            o->transform().setPoseFromPhysics(p.x, p.y, nullptr);
        }
    }
}

}  // namespace wildhop
