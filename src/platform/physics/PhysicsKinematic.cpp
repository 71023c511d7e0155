// The kinematic overlap pass. Box2D makes no contacts between a kinematic body and static or
// kinematic ones, but a shot moved by its transform must still meet walls and triggers. After
// each step every kinematic fixture queries the broad phase; the overlapping pairs, sorted by
// key, are compared with the previous step's to report begins and ends. Each collider keeps
// its partners, so a touch test and a destruction see only their own pairs.

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsDetail.h"
#include "platform/physics/PhysicsWorld.h"

namespace wildhop {

using namespace physics_detail;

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

}  // namespace wildhop
