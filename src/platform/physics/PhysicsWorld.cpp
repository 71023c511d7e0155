#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace wildhop {

namespace {

Collider* colliderOf(const b2Fixture* f) {
    // Box2D offers user data through non-const access only; reading it changes nothing.
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

ColliderPairKey pairKey(HandleId a, HandleId b) {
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

PlanarPose planarPose(const Transform& t) {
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
Vec2 shapeScale(const SceneObject& o) {
    Vec3 s = o.transform().lossyScale();
    bool mirrored = o.bodyLink().mirrored;
    return {mirrored ? -s.x : s.x, s.y};
}

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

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
    layerMatrix_.fill(0xFFFFFFFFu);
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The world dies first so that no callback reaches a half-destroyed listener.
    world_->SetContactListener(nullptr);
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
    return (layerMatrix_[a] >> b) & 1u;
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        return;
    }
    auto set = [&](int x, int y) {
        layerMatrix_[x] = collide ? (layerMatrix_[x] | (1u << y)) : (layerMatrix_[x] & ~(1u << y));
    };
    set(a, b);
    set(b, a);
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

void PhysicsWorld::createFixture(Collider& collider, b2Body& body) {
    Vec2 scale = shapeScale(collider.object());
    b2FixtureDef def;
    b2CircleShape circle;
    b2PolygonShape box;
    if (collider.shape() == Collider::Shape::Circle) {
        auto& cc = static_cast<CircleCollider&>(collider);
        circle.m_radius = cc.radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
        circle.m_p = {collider.offset().x * scale.x, collider.offset().y * scale.y};
        def.shape = &circle;
    } else {
        auto& bc = static_cast<BoxCollider&>(collider);
        float hx = std::max(std::fabs(bc.size().x * scale.x) * 0.5f, 0.001f);
        float hy = std::max(std::fabs(bc.size().y * scale.y) * 0.5f, 0.001f);
        box.SetAsBox(hx, hy, {collider.offset().x * scale.x, collider.offset().y * scale.y}, 0);
        def.shape = &box;
    }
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
    if (collider.shape() == Collider::Shape::Circle) {
        auto& cc = static_cast<CircleCollider&>(collider);
        auto* circle = static_cast<b2CircleShape*>(f->GetShape());
        circle->m_radius = cc.radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
        circle->m_p = {collider.offset().x * scale.x, collider.offset().y * scale.y};
    } else {
        auto& bc = static_cast<BoxCollider&>(collider);
        auto* box = static_cast<b2PolygonShape*>(f->GetShape());
        float hx = std::max(std::fabs(bc.size().x * scale.x) * 0.5f, 0.001f);
        float hy = std::max(std::fabs(bc.size().y * scale.y) * 0.5f, 0.001f);
        box->SetAsBox(hx, hy, {collider.offset().x * scale.x, collider.offset().y * scale.y}, 0);
    }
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

// ---- stepping and contacts ----------------------------------------------------------

void PhysicsWorld::step(float dt) {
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

void PhysicsWorld::kinematicOverlaps() {
    // Box2D makes no contacts between a kinematic body and static or kinematic ones; the
    // game still needs their trigger overlaps (a shot moved by its transform meeting a
    // wall), so they are found here over the broad phase.
    if (kinematicBodies_ == 0 && kinematicPairs_.empty()) {
        return;
    }
    kinematicScratch_.clear();
    struct Query final : b2QueryCallback {
        PhysicsWorld* self;
        b2Fixture* fixture;
        bool ReportFixture(b2Fixture* other) override {
            b2Body* ob = other->GetBody();
            b2Body* mb = fixture->GetBody();
            if (ob == mb || ob->GetType() == b2_dynamicBody) {
                return true;
            }
            if (ob->GetType() == b2_kinematicBody && ob < mb) {
                return true;  // the pair is found from the other side
            }
            KinematicPair pair{{}, colliderOf(fixture)->handle(), colliderOf(other)->handle()};
            pair.key = pairKey(pair.a, pair.b);
            // An overlap that began goes on through a switch to solid until they part.
            const auto& before = self->kinematicPairs_;
            if (!fixture->IsSensor() && !other->IsSensor() &&
                !std::binary_search(before.begin(), before.end(), pair)) {
                return true;
            }
            if (!self->passesFilter(*fixture, *other)) {
                return true;
            }
            if (!b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, mb->GetTransform(),
                               ob->GetTransform())) {
                return true;
            }
            self->kinematicScratch_.push_back(pair);
            return true;
        }
    };
    for (SceneObject* o : movers_) {
        b2Body* body = o->bodyLink().body;
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) {
            continue;
        }
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Query q;
            q.self = this;
            q.fixture = f;
            world_->QueryAABB(&q, f->GetAABB(0));
        }
    }
    std::vector<KinematicPair>& now = kinematicScratch_;
    std::sort(now.begin(), now.end());
    now.erase(
        std::unique(now.begin(), now.end(),
                    [](const KinematicPair& x, const KinematicPair& y) { return x.key == y.key; }),
        now.end());
    // Compare with the previous step: new pairs begin, vanished pairs end.
    auto event = [this](const KinematicPair& p, bool begin) {
        linkPartners(p.a, p.b, begin);
        ContactEvent e;
        e.colliderA = p.a;
        e.colliderB = p.b;
        e.begin = begin;
        e.trigger = true;
        events_.push_back(e);
    };
    size_t i = 0, j = 0;
    const std::vector<KinematicPair>& before = kinematicPairs_;
    while (i < now.size() || j < before.size()) {
        if (j == before.size() || (i < now.size() && now[i].key < before[j].key)) {
            event(now[i++], true);
        } else if (i == now.size() || before[j].key < now[i].key) {
            event(before[j++], false);
        } else {
            ++i;
            ++j;
        }
    }
    // Both buffers keep their storage from step to step.
    kinematicPairs_.swap(kinematicScratch_);
}

void PhysicsWorld::linkPartners(HandleId a, HandleId b, bool linked) {
    auto update = [linked](HandleId self, HandleId other) {
        if (auto* c = static_cast<Collider*>(HandleTable::resolve(self))) {
            auto& partners = c->kinematicPartners_;
            if (linked) {
                partners.push_back(other);
            } else {
                std::erase(partners, other);
            }
        }
    };
    update(a, b);
    update(b, a);
}

void PhysicsWorld::endKinematicPairsOf(Collider& collider) {
    if (collider.kinematicPartners_.empty()) {
        return;
    }
    const HandleId me = collider.handle();
    std::vector<HandleId> partners = std::move(collider.kinematicPartners_);
    collider.kinematicPartners_.clear();
    for (HandleId partner : partners) {
        KinematicPair probe{pairKey(me, partner), {}, {}};
        auto it = std::lower_bound(kinematicPairs_.begin(), kinematicPairs_.end(), probe);
        if (it != kinematicPairs_.end() && it->key == probe.key) {
            ContactEvent e;
            e.colliderA = it->a;
            e.colliderB = it->b;
            e.begin = false;
            e.trigger = true;
            events_.push_back(e);
            kinematicPairs_.erase(it);
        }
        if (auto* other = static_cast<Collider*>(HandleTable::resolve(partner))) {
            std::erase(other->kinematicPartners_, me);
        }
    }
}

// ---- queries ------------------------------------------------------------------------

namespace {

bool onLayers(const b2Fixture* f, LayerMask layers) {
    return layers.contains(colliderOf(f)->object().layer());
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
    struct Query final : b2QueryCallback {
        b2CircleShape circle;
        b2Transform xf;
        LayerMask layers;
        std::vector<Collider*> hits;
        bool first = false;
        bool ReportFixture(b2Fixture* f) override {
            if (!onLayers(f, layers)) {
                return true;
            }
            if (b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) {
                hits.push_back(colliderOf(f));
                return !first;
            }
            return true;
        }
    } q;
    q.circle.m_radius = radius;
    q.xf.SetIdentity();
    q.xf.p = toB2(centre);
    q.layers = layers;
    b2AABB box;
    box.lowerBound = q.xf.p - b2Vec2(radius, radius);
    box.upperBound = q.xf.p + b2Vec2(radius, radius);
    world_->QueryAABB(&q, box);
    return q.hits;
}

Collider* PhysicsWorld::overlapCircle(Vec2 centre, float radius, LayerMask layers) {
    pushPoses();
    struct Query final : b2QueryCallback {
        b2CircleShape circle;
        b2Transform xf;
        LayerMask layers;
        Collider* hit = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (onLayers(f, layers) &&
                b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) {
                hit = colliderOf(f);
                return false;
            }
            return true;
        }
    } q;
    q.circle.m_radius = radius;
    q.xf.SetIdentity();
    q.xf.p = toB2(centre);
    q.layers = layers;
    b2AABB box;
    box.lowerBound = q.xf.p - b2Vec2(radius, radius);
    box.upperBound = q.xf.p + b2Vec2(radius, radius);
    world_->QueryAABB(&q, box);
    return q.hit;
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
