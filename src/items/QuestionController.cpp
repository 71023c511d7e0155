/*
 * Runs a block that bursts when touched and releases an item. The fragments are prepared at the
 * start and wait in the child handles; a touch then plays the sound, releases the item, shortens
 * the mushroom's patrol and breaks the block up. The fragment, patrol and break-up work is handed
 * to BlockBurst, while the choice and launch of the item are made here.
 */
#include "items/QuestionController.h"

#include "control/AudioController.h"
#include "control/Tags.h"
#include "items/BlockBurst.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace wildhop {

namespace {

constexpr const char* kBootBlock = "DestroyQuestion_Boot";
constexpr const char* kMagnetBlock = "DestroyQuestion_Magnet";
constexpr const char* kHeartBlock = "DestroyQuestion_Heart";
constexpr float kItemPop = 100;
constexpr float kItemGravity = 2;
constexpr float kUpperLift = 300;

}  // namespace

void QuestionController::describe(Fields& f) {
    f("fragment1", fragment1);
    f("fragment2", fragment2);
    f("fragment3", fragment3);
    f("fragment4", fragment4);
    f("question", question);
    f("musMonster", musMonster);
    f("coinItem", coinItem);
    f("bulletItem", bulletItem);
    f("bootItem", bootItem);
    f("magnetItem", magnetItem);
    f("heartItem", heartItem);
}

void QuestionController::onStart() {
    // The child handles passed here are the ones DestroyAnim later hands to the break-up, so this
    // has to run before the first touch.
    BlockBurst::spawnFragments(engine(), transform().position(),
                               {&fragment1, &fragment2, &fragment3, &fragment4},
                               {&child1, &child2, &child3, &child4}, listChilds);
}

void QuestionController::onContactBegin(const Contact& contact) {
    if (!contact.otherObject().compareTag(kPlayerTag)) {
        return;
    }
    if (AudioController* audio = AudioController::Instance()) {
        audio->QuestionBreak();
    }
    // The item and the patrol cut both read the block's position, so they come before the calls
    // that lift the block and break it up.
    GenItem();
    KillMushroom();
    BlockBurst::lift(object());
    DestroyAnim();
}

void QuestionController::GenItem() {
    // Drawn on every burst, also when the block's name decides, so that the draws that follow
    // do not depend on which blocks were named.
    const int r = engine().random().range(0, 2);
    const std::string& name = object().name();
    const SceneObject* item = nullptr;
    if (name == kBootBlock) {
        item = bootItem.get();
    } else if (name == kMagnetBlock) {
        item = magnetItem.get();
    } else if (name == kHeartBlock) {
        item = heartItem.get();
    } else {
        // An unnamed block goes by the draw: 1 gives the coin and any other value the bullet.
        item = r == 1 ? coinItem.get() : bulletItem.get();
    }
    // An unset template releases nothing, but the caller still goes on with the burst.
    if (!item) {
        return;
    }
    SceneObject& copy = engine().instantiate(*item, transform().position(), Quat::identity());
    // The push and the gravity scale below need a body, so a template without one gets it here.
    PhysicsBody* body = copy.get<PhysicsBody>();
    if (!body) {
        body = &copy.add<PhysicsBody>();
    }
    // As a trigger the item can leave the block without being stopped by it; the pickup's own
    // overlap handler makes it solid on landing.
    if (BoxCollider* box = copy.get<BoxCollider>()) {
        box->setTrigger(true);
    }
    body->addForce({0, kItemPop});
    body->setGravityScale(kItemGravity);
}

void QuestionController::KillMushroom() {
    BlockBurst::cutPatrol(musMonster, transform().position().x);
}

void QuestionController::DestroyAnim() {
    BlockBurst::breakUp(object(), {&child1, &child2, &child3, &child4}, kUpperLift, question);
}

}  // namespace wildhop
