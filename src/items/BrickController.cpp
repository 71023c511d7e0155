#include "items/BrickController.h"

#include "control/AudioController.h"
#include "control/Tags.h"
#include "items/BlockBurst.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

namespace wildhop {

namespace {

constexpr float kUpperLift = 400;

}  // namespace

void BrickController::describe(Fields& f) {
    f("fragment1", fragment1);
    f("fragment2", fragment2);
    f("fragment3", fragment3);
    f("fragment4", fragment4);
    f("brick", brick);
    f("musMonster", musMonster);
}

void BrickController::onStart() {
    BlockBurst::spawnFragments(engine(), transform().position(),
                               {&fragment1, &fragment2, &fragment3, &fragment4},
                               {&child1, &child2, &child3, &child4}, listChilds);
}

void BrickController::onContactBegin(const Contact& contact) {
    if (contact.otherObject().compareTag(kPlayerTag)) {
        DestroyBrick();
    }
}

void BrickController::onOverlapBegin(Collider& other) {
    if (other.object().compareTag(kBulletTag)) {
        DestroyBrick();
    }
}

void BrickController::DestroyBrick() {
    if (AudioController* audio = AudioController::Instance()) {
        audio->BrickBreak();
    }
    KillMushroom();
    BlockBurst::lift(object());
    // A second break finds the visible part gone and the fragments perhaps gone too: the
    // handles read empty then, and only what is left is thrown again.
    BlockBurst::breakUp(object(), {&child1, &child2, &child3, &child4}, kUpperLift, brick);
}

void BrickController::KillMushroom() {
    BlockBurst::cutPatrol(musMonster, transform().position().x);
}

}  // namespace wildhop
