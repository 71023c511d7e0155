/*
 * Moves the boss by timed interpolation from startPoint to endPoint and treats arrival at endPoint
 * as the event that picks the next leg. Intro legs come from listPoint; the last arrival hands
 * over to the two points of listPoint2, which are then swapped at the ends. A shuttle arrival also
 * starts a routine that watches the boss's x and releases a monster. Hits, fall and payout go to
 * the shared boss rules, with isDie ending the interpolation.
 */
#include "bosses/Boss1.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kShuttleDuration = 5;
constexpr float kReleasePause = 3;  // seconds without watching for an end after a release
constexpr float kReleaseWatch = 0.02f;
constexpr int kReleaseRounds = 1000;
constexpr float kEnemy1Gravity = 2;
constexpr float kEnemy2Gravity = 3;

// An index past the end or an empty handle yields otherwise, so a missing waypoint becomes a leg
// of no length.
Vec3 positionOf(const std::vector<Ref<Transform>>& list, size_t i, Vec3 otherwise) {
    const Transform* t = i < list.size() ? list[i].get() : nullptr;
    return t ? t->position() : otherwise;
}

}  // namespace

void Boss1::describe(Fields& f) {
    f("blood", blood);
    f("listPoint", listPoint);
    f("listPoint2", listPoint2);
    f("duration", duration);
    f("enemy1", enemy1);
    f("enemy2", enemy2);
    f("listEnemys", listEnemys);
    f("coinBox", coinBox);
    f("coinItem", coinItem);
}

boss::View Boss1::view() {
    return {
        object(), blood,   isDie, myAnimator.get(), object().get<Collider>(), playerControl.get(),
        coinBox,  coinItem};
}

void Boss1::onStart() {
    playerControl = engine().findFirst<PlayerController>();
    myAnimator = object().get<Animator>();
    mySprite = object().get<SpriteRenderer>();
    startPoint = transform().position();
    indexPoint = 0;
    // With listPoint empty the first leg starts and ends here, so the intro is over on the first
    // step.
    endPoint = positionOf(listPoint, 0, startPoint);
    startTime = engine().time().time();
}

void Boss1::mirror() {
    Vec3 scale = transform().localScale();
    scale.x = -scale.x;
    transform().setLocalScale(scale);
}

void Boss1::onStep() {
    const float now = engine().time().time();
    if (!isDie) {
        // The part of the leg done: 0.75 s into a 1.5 s leg gives 0.5. A duration of zero or less
        // counts as arrived and avoids the division.
        const float t = duration > 0 ? (now - startTime) / duration : 1;
        transform().setPosition(Vec3::lerp(startPoint, endPoint, t));
    }
    const Vec3 at = transform().position();
    if (isIntro && at == endPoint) {
        const int k = indexPoint;
        if (k == 0) {
            mirror();
        }
        if (k == 2) {
            mirror();
        }
        // k is the waypoint just reached, so with four waypoints the entry ends at k = 3. The next
        // step places the boss on the line from listPoint2 entry 0, wherever the entry ended.
        if (k + 1 >= static_cast<int>(listPoint.size())) {
            mirror();
            isIntro = false;
            isNormal = true;
            duration = kShuttleDuration;
            startTime = now;
            indexPoint = 0;
            startPoint = positionOf(listPoint2, 0, at);
            endPoint = positionOf(listPoint2, 1, startPoint);
        }
        if (isIntro) {
            startTime = now;
            startPoint = endPoint;
            indexPoint += 1;
            endPoint = positionOf(listPoint, static_cast<size_t>(indexPoint), startPoint);
        }
    }
    if (isNormal && at == endPoint) {
        const int a = engine().random().range(0, 2);
        if (static_cast<size_t>(a) < listEnemys.size()) {
            if (SceneObject* carried = listEnemys[static_cast<size_t>(a)].get()) {
                carried->setActive(true);
            }
        }
        startRoutine(CreateNewEnemy(a));
        // The boss keeps moving during the pause; only the arrival test is off. The pause of 3 s
        // is shorter than the 5 s leg, so the test is on again before the next end.
        isNormal = false;
        invoke(&Boss1::delay, kReleasePause);
        mirror();
        startTime = now;
        std::swap(startPoint, endPoint);
    }
}

void Boss1::delay() {
    isNormal = true;
}

// If x stays below 0 for all 1000 waits of 0.02 s, nothing is released and the carried monster
// stays shown.
Routine Boss1::CreateNewEnemy(int a) {
    for (int round = 0; round < kReleaseRounds; ++round) {
        co_await wait(kReleaseWatch);
        if (transform().position().x >= 0) {
            release(a);
            break;
        }
    }
}

void Boss1::release(int a) {
    const size_t slot = static_cast<size_t>(a);
    SceneObject* carried = slot < listEnemys.size() ? listEnemys[slot].get() : nullptr;
    // The numbering is crossed: a = 0 pairs enemy2 with listEnemys entry 0, a = 1 pairs enemy1
    // with entry 1.
    const SceneObject* kind = a != 0 ? enemy1.get() : enemy2.get();
    if (kind) {
        SceneObject& monster = engine().instantiate(*kind);
        if (carried) {
            monster.transform().setPosition(carried->transform().position());
        }
        if (a != 0) {
            PhysicsBody* body = monster.get<PhysicsBody>();
            if (!body) {
                body = &monster.add<PhysicsBody>();
            }
            body->setGravityScale(kEnemy1Gravity);
            if (CircleCollider* circle = monster.get<CircleCollider>()) {
                circle->setTrigger(false);
            }
        } else if (PhysicsBody* body = monster.get<PhysicsBody>()) {
            body->setGravityScale(kEnemy2Gravity);
        }
    }
    if (carried) {
        carried->setActive(false);
    }
}

void Boss1::onContactBegin(const Contact& contact) {
    boss::onContact(*this, boss::kBoss1, contact.otherObject());
}

void Boss1::onOverlapBegin(Collider& other) {
    boss::onOverlap(*this, boss::kBoss1, other.object());
}

void Boss1::Die() {
    // A boss already brought down ignores further shots: one fall, one payout, one win.
    if (isDie) {
        return;
    }
    // Set before the fall so that onStep stops placing the boss and its physics body can move it.
    isDie = true;
    boss::fall(view(), boss::kBoss1);
    startRoutine(NextLevel(0));
}

Routine Boss1::ChangeColor() {
    return boss::flash(mySprite, myAnimator);
}

Routine Boss1::NextLevel(int i) {
    return boss::payout(view(), boss::kBoss1, i);
}

}  // namespace wildhop
