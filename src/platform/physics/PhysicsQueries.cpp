// Queries: probes (ray casts with a point test at the origin), circle and point overlaps,
// and touch tests, all against layer masks.

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsDetail.h"
#include "platform/physics/PhysicsWorld.h"

namespace wildhop {

using namespace physics_detail;

// ---- queries ------------------------------------------------------------------------

namespace {

bool onLayers(const b2Fixture* f, LayerMask layers) {
    return layers.contains(colliderOf(f)->object().layer());
}

/// Hands every collider on `layers` that overlaps the circle to `onHit`, in the world's
/// query order, until `onHit` returns false.
template <class OnHit>
void queryCircle(b2World& world, Vec2 centre, float radius, LayerMask layers, OnHit onHit) {
    struct Query final : b2QueryCallback {
        b2CircleShape circle;
        b2Transform xf;
        LayerMask layers;
        OnHit* onHit = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (onLayers(f, layers) &&
                b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) {
                return (*onHit)(colliderOf(f));
            }
            return true;
        }
    } q;
    q.circle.m_radius = radius;
    q.xf.SetIdentity();
    q.xf.p = toB2(centre);
    q.layers = layers;
    q.onHit = &onHit;
    b2AABB box;
    box.lowerBound = q.xf.p - b2Vec2(radius, radius);
    box.upperBound = q.xf.p + b2Vec2(radius, radius);
    world.QueryAABB(&q, box);
}

}  // namespace

Collider* PhysicsWorld::overlapPoint(Vec2 point, LayerMask layers) {
    pushPoses();
    struct Query final : b2QueryCallback {
        b2Vec2 p;
        LayerMask layers;
        Collider* hit = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (onLayers(f, layers) && f->TestPoint(p)) {
                hit = colliderOf(f);
                return false;
            }
            return true;
        }
    } q;
    q.p = toB2(point);
    q.layers = layers;
    b2AABB box;
    box.lowerBound = q.p - b2Vec2(0.0001f, 0.0001f);
    box.upperBound = q.p + b2Vec2(0.0001f, 0.0001f);
    world_->QueryAABB(&q, box);
    return q.hit;
}

ProbeHit PhysicsWorld::probe(Vec2 origin, Vec2 direction, float length, LayerMask layers) {
    ProbeHit hit;
    Vec2 dir = direction.normalized();
    if (Collider* inside = overlapPoint(origin, layers)) {
        // A collider that contains the origin (and perhaps the whole segment) is hit at once.
        hit.collider = inside;
        hit.point = origin;
        hit.normal = -dir;
        hit.distance = 0;
        return hit;
    }
    if (length <= 0 || dir.sqrMagnitude() == 0) {
        return hit;
    }
    struct Cast final : b2RayCastCallback {
        LayerMask layers;
        ProbeHit* hit;
        float length;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n,
                            float fraction) override {
            if (!onLayers(f, layers)) {
                return -1.0f;  // ignore and go on
            }
            hit->collider = colliderOf(f);
            hit->point = fromB2(p);
            hit->normal = fromB2(n);
            hit->distance = fraction * length;
            return fraction;  // clip to the closest so far
        }
    } cast;
    cast.layers = layers;
    cast.hit = &hit;
    cast.length = length;
    Vec2 end = origin + dir * length;
    world_->RayCast(&cast, toB2(origin), toB2(end));
    return hit;
}

std::vector<Collider*> PhysicsWorld::overlapCircleAll(Vec2 centre, float radius, LayerMask layers) {
    pushPoses();
    std::vector<Collider*> hits;
    queryCircle(*world_, centre, radius, layers, [&](Collider* hit) {
        hits.push_back(hit);
        return true;
    });
    return hits;
}

Collider* PhysicsWorld::overlapCircle(Vec2 centre, float radius, LayerMask layers) {
    pushPoses();
    Collider* first = nullptr;
    queryCircle(*world_, centre, radius, layers, [&](Collider* hit) {
        first = hit;
        return false;
    });
    return first;
}

bool PhysicsWorld::isTouchingLayers(const Collider& collider, LayerMask layers) {
    b2Fixture* mine = collider.fixture_;
    if (!mine || !mine->GetBody()->IsEnabled()) {
        return false;
    }
    for (b2ContactEdge* e = mine->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching()) {
            continue;
        }
        const b2Fixture* other = nullptr;
        if (c->GetFixtureA() == mine) {
            other = c->GetFixtureB();
        } else if (c->GetFixtureB() == mine) {
            other = c->GetFixtureA();
        }
        if (other && onLayers(other, layers)) {
            return true;
        }
    }
    for (HandleId otherId : collider.kinematicPartners_) {
        // Kinematic overlaps are found once a step; one that was switched off since is over.
        if (auto* other = static_cast<Collider*>(HandleTable::resolve(otherId))) {
            if (other->object().activeInHierarchy() && layers.contains(other->object().layer())) {
                return true;
            }
        }
    }
    if (mine->GetBody()->GetType() == b2_dynamicBody) {
        return false;
    }
    // Box2D keeps no contacts between two bodies that are not dynamic: a walker moved by its
    // transform over static ground would never touch it. Test the shapes themselves.
    pushPoses();
    struct Query final : b2QueryCallback {
        b2Fixture* mine;
        LayerMask layers;
        bool hit = false;
        bool ReportFixture(b2Fixture* f) override {
            b2Body* other = f->GetBody();
            if (other == mine->GetBody() || other->GetType() == b2_dynamicBody ||
                !onLayers(f, layers)) {
                return true;
            }
            hit = b2TestOverlap(mine->GetShape(), 0, f->GetShape(), 0,
                                mine->GetBody()->GetTransform(), other->GetTransform());
            return !hit;
        }
    } q;
    q.mine = mine;
    q.layers = layers;
    world_->QueryAABB(&q, mine->GetAABB(0));
    return q.hit;
}

}  // namespace wildhop
