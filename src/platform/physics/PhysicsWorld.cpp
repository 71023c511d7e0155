/*
 * Runs the Box2D world for scene objects and turns its callbacks into contact events. Each step
 * sends queued transforms in, lets Box2D simulate, copies poses back and then runs a separate pass
 * for kinematic overlaps. During the simulation Box2D calls the Listener, which asks the layer
 * matrix and the object hierarchy whether two fixtures may meet, and reports each begin and end.
 * Those reports are appended to events_, while contactKinds_ remembers between a begin and its end
 * whether the pair started as a trigger.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsDetail.h"

namespace wildhop {

using namespace physics_detail;

class PhysicsWorld::Listener final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Listener(PhysicsWorld& w) : world_(w) {}
    void BeginContact(b2Contact* c) override { world_.beginContact(*c); }
    void EndContact(b2Contact* c) override { world_.endContact(*c); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world_.passesFilter(*a, *b); }

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<Listener>(*this)) {
    // All bits set: every layer meets every other until setLayersCollide clears a pair.
    layerMatrix_.fill(0xFFFFFFFFu);
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The world dies first so that no callback reaches a half-destroyed listener.
    world_->SetContactListener(nullptr);
    // Members are destroyed in reverse order of declaration, so without this reset listener_ would
    // go before world_.
    world_.reset();
}

Vec2 PhysicsWorld::gravity() const {
    return fromB2(world_->GetGravity());
}
void PhysicsWorld::setGravity(Vec2 g) {
    world_->SetGravity(toB2(g));
}
size_t PhysicsWorld::bodyCount() const {
    return static_cast<size_t>(world_->GetBodyCount());
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        return false;
    }
    // Row a holds one bit per layer: for a = 3 and b = 5 this reads bit 5 of layerMatrix_[3].
    return (layerMatrix_[a] >> b) & 1u;
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        return;
    }
    // Both rows are written because layersCollide reads only row a. Turning off 1 and 3 clears bit
    // 3 of row 1 and bit 1 of row 3.
    auto set = [&](int x, int y) {
        layerMatrix_[x] = collide ? (layerMatrix_[x] | (1u << y)) : (layerMatrix_[x] & ~(1u << y));
    };
    set(a, b);
    set(b, a);
    // Box2D does not ask the filter again about existing contacts by itself; Refilter flags them
    // for the next step.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            f->Refilter();
        }
    }
}

namespace {

/// The object whose physics body carries this object's colliders: itself or the nearest
/// ancestor with a body. Null when none has one (the colliders sit still).
const SceneObject* bodyOwner(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->object().get<PhysicsBody>()) {
            return &t->object();
        }
    }
    return nullptr;
}

const Transform& rootOf(const Transform& t) {
    const Transform* r = &t;
    while (r->parent()) {
        r = r->parent();
    }
    return *r;
}

}  // namespace

bool PhysicsWorld::passesFilter(const b2Fixture& a, const b2Fixture& b) const {
    const SceneObject& oa = colliderOf(&a)->object();
    const SceneObject& ob = colliderOf(&b)->object();
    if (!layersCollide(oa.layer(), ob.layer())) {
        return false;
    }
    // A child's colliders move with its parent's body; they must not push or trigger it.
    if (&rootOf(oa.transform()) != &rootOf(ob.transform())) {
        // Objects under different roots share no ancestor, so they cannot share a body and the
        // walk in bodyOwner is spared.
        return true;
    }
    const SceneObject* owner = bodyOwner(oa);
    return !owner || owner != bodyOwner(ob);
}

void PhysicsWorld::wakeTouching(b2Body& body) {
    // Box2D wakes only the changed body; a static one wakes nothing, so what rests on a
    // floor that moves, shrinks or turns into a trigger would hang in the air.
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) {
        e->other->SetAwake(true);
    }
}

// ---- stepping and contacts ----------------------------------------------------------

void PhysicsWorld::step(float dt) {
    // Poses go in first so that Box2D starts from where the game has moved things. The 8 and 3 are
    // its velocity and position iterations.
    pushPoses();
    world_->Step(dt, 8, 3);
    writeBack();
    kinematicOverlaps();
}

void PhysicsWorld::beginContact(b2Contact& contact) {
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    Collider* a = colliderOf(fa);
    Collider* b = colliderOf(fb);
    ContactEvent e;
    e.colliderA = a->handle();
    e.colliderB = b->handle();
    e.begin = true;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    if (!e.trigger) {
        // Replaces Box2D's mixed friction with the larger value among the gripping sides; a side
        // without grip counts as 0. With a gripping at 0.4 and b not gripping at 0.9, the result
        // is 0.4.
        if (a->grip() || b->grip()) {
            contact.SetFriction(
                std::max(a->grip() ? a->friction() : 0.0f, b->grip() ? b->friction() : 0.0f));
        }
        b2WorldManifold wm;
        contact.GetWorldManifold(&wm);
        e.normal = fromB2(wm.normal);
        e.point = contact.GetManifold()->pointCount > 0 ? fromB2(wm.points[0]) : Vec2{};
    }
    e.velocityA = fromB2(fa->GetBody()->GetLinearVelocity());
    e.velocityB = fromB2(fb->GetBody()->GetLinearVelocity());
    contactKinds_[pairKey(e.colliderA, e.colliderB)] = e.trigger;
    events_.push_back(e);
}

void PhysicsWorld::endContact(b2Contact& contact) {
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    ContactEvent e;
    e.colliderA = colliderOf(fa)->handle();
    e.colliderB = colliderOf(fb)->handle();
    e.begin = false;
    // The sensor flag may have changed since the contact began, so the recorded kind wins and a
    // begin and its end agree. The current flags serve only when no record exists.
    auto it = contactKinds_.find(pairKey(e.colliderA, e.colliderB));
    if (it != contactKinds_.end()) {
        e.trigger = it->second;
        contactKinds_.erase(it);
    } else {
        e.trigger = fa->IsSensor() || fb->IsSensor();
    }
    e.velocityA = fromB2(fa->GetBody()->GetLinearVelocity());
    e.velocityB = fromB2(fb->GetBody()->GetLinearVelocity());
    events_.push_back(e);
}

}  // namespace wildhop
