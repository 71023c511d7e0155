/*
 * Runs an enemy that hangs on a drawn thread. Each frame holds its height between minY and maxY,
 * then adds a step while it is alive and isMove is set; at a bound isMove is cleared, and
 * TimeDelay sets it again later. Contacts, overlaps and the stomp test go to the shared enemy
 * rules together with the numbers in kContract, and view() gives enemy::die the parts and flags it
 * works on.
 */
#include "enemies/SpiderMonsterController.h"

#include <limits>

#include "control/GameController.h"
#include "control/Layers.h"
#include "mechanisms/DrawnLine.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kSpeed = 5;  // units per second
constexpr float kPause = 1;  // seconds at each end
constexpr float kThreadWidth = 0.05f;

constexpr enemy::Contract kContract{
    .stomp = {{{{0, 1}}}, 1, 0.05f, true},
    .contactTouch = {.knockback = enemy::Knockback::Right},
    .death = {.animation = enemy::DieAnimation::Trigger, .hops = false, .gravityScale = 5},
};

}  // namespace

void SpiderMonsterController::describe(Fields& f) {
    f("minY", minY);
    f("maxY", maxY);
    f("playerLayer", playerLayer);
    f("mat", mat);
    f("posLine", posLine);
}

// The list is positional, so its order must match the fields of enemy::View. isDie goes out by
// address: nothing in this class assigns it, yet onFrame depends on it.
enemy::View SpiderMonsterController::view() {
    return {object(),
            &isDie,
            killCounted,
            myAnimator.get(),
            myCollider.get(),
            player.get(),
            GameController::Instance(engine())};
}

void SpiderMonsterController::onStart() {
    enemy::findParts(*this, player, myAnimator, myCollider);
}

void SpiderMonsterController::onFrame() {
    if (!lineRenderer) {
        createLine();
    }
    // The clamp comes before the step, so a step may end past a bound until the next frame pulls
    // it back.
    Transform& t = transform();
    if (!isDie) {
        DrawnLine::follow(lineRenderer, posLine, t);
        enemy::stompTest(*this, kContract.stomp, playerLayer, isRaycast);
    }
    Vec3 at = t.position();
    at.y = math::clamp(at.y, minY, maxY);
    t.setPosition(at);
    if (!isDie && isMove) {
        // With a frame of 0.02 s the step is 5 * 0.02 = 0.1 units, along the enemy's own y axis,
        // while the clamp works in world y.
        t.translateLocal({0, kSpeed * engine().time().deltaTime() * directionY, 0});
    }
    const float y = t.position().y;
    if (y >= maxY || y <= minY) {
        isMove = false;
        directionY = -directionY;
        invoke(&SpiderMonsterController::TimeDelay, kPause);
    }
}

void SpiderMonsterController::createLine() {
    SceneObject& thread = engine().createObject(kLineTag, &transform());
    LineRenderer& line = thread.add<LineRenderer>();
    lineRenderer = &line;
    // Tagged before the search below, so that the new line is found and gets the sorting layer
    // too.
    thread.setTag(kLineTag);
    // Every drawn line of the level goes onto one sorting layer; the last creator decides.
    for (SceneObject* o : engine().findAllWithTag(kLineTag)) {
        if (LineRenderer* other = o->get<LineRenderer>()) {
            other->sortingLayer = kControlSortingLayer;
        }
    }
    line.color = mat;
    // Both ends start at the enemy itself, giving a thread of no length until DrawnLine::follow
    // runs later in the same frame.
    line.positions.assign(2, transform().position());
    line.width = kThreadWidth;
    line.useWorldSpace = true;
}

void SpiderMonsterController::TimeDelay() {
    isMove = true;
}

void SpiderMonsterController::onContactBegin(const Contact& contact) {
    enemy::onContact(*this, kContract, contact.otherObject());
}

void SpiderMonsterController::onOverlapBegin(Collider& other) {
    enemy::onOverlap(*this, kContract, other.object());
}

void SpiderMonsterController::Die() {
    minY = std::numeric_limits<float>::lowest();  // the clamp no longer holds it up
    enemy::die(view(), kContract.death);
    if (Transform* first = transform().child(0)) {
        engine().destroy(first->object());
    }
}

}  // namespace wildhop
