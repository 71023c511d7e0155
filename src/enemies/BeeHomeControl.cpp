#include "enemies/BeeHomeControl.h"

#include <cmath>

#include "control/GameController.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kReach = 4;         // horizontal distance at which it releases bees
constexpr float kReleasePause = 4;  // seconds between two bees
constexpr float kFlash = 0.02f;     // seconds of each colour while a boss hive flashes
constexpr int kFlashes = 5;
constexpr float kSecondBee = 1;  // seconds from the first bee of a boss hive to the second

constexpr enemy::Contract kContract{
    // Its death does not set the dying flag: the shot does, first.
    .shot = {.marksDyingFirst = true},
    .contactTouch = enemy::kHurtOnly,
    .overlapTouch = enemy::kHurtOnly,
    .death = {.animation = enemy::DieAnimation::None, .marksDying = false},
};

}  // namespace

void BeeHomeControl::describe(Fields& f) {
    f("isDie", isDie);
    f("beeMonster", beeMonster);
    f("isInBoss", isInBoss);
}

enemy::View BeeHomeControl::view() {
    return {object(),
            &isDie,
            killCounted,
            nullptr,
            myCollider.get(),
            player.get(),
            GameController::Instance(engine())};
}

void BeeHomeControl::onStart() {
    player = engine().findFirst<PlayerController>();
    myCollider = object().get<BoxCollider>();
    mySprite = object().get<SpriteRenderer>();
    if (isInBoss) {
        isGen = false;  // a boss hive never releases bees by distance
    }
}

void BeeHomeControl::onFrame() {
    const PlayerController* p = player.get();
    if (!p) {
        return;
    }
    distance = std::fabs(transform().position().x - p->transform().position().x);
    if (distance <= kReach && !isDie && isGen) {
        startRoutine(BeeBornCo());
        isGen = false;
    }
}

Routine BeeHomeControl::BeeBornCo() {
    BeeBorn();
    co_await wait(kReleasePause);
    isGen = true;
}

void BeeHomeControl::BeeBorn() {
    if (const SceneObject* bee = beeMonster.get()) {
        engine().instantiate(*bee, transform().position(), Quat::identity());
        enemy::playSound(kClipBeeBuzz);
    }
}

Routine BeeHomeControl::ChangeColor() {
    int i = 0;
    co_await wait(kFlash);
    for (;;) {
        if (SpriteRenderer* sprite = mySprite.get()) {
            sprite->color = Color::red();
        }
        co_await wait(kFlash);
        if (SpriteRenderer* sprite = mySprite.get()) {
            sprite->color = Color::white();
        }
        if (++i >= kFlashes) {
            break;
        }
        co_await wait(kFlash);
    }
    BeeBorn();
    co_await wait(kSecondBee);
    BeeBorn();
    object().setActive(false);
}

void BeeHomeControl::onContactBegin(const Contact& contact) {
    SceneObject& other = contact.otherObject();
    if (enemy::isWall(other) && isInBoss) {
        startRoutine(ChangeColor());
    }
    enemy::onContact(*this, kContract, other);
}

void BeeHomeControl::onOverlapBegin(Collider& other) {
    SceneObject& o = other.object();
    if (isInBoss && enemy::isShot(o)) {
        return;  // a boss hive lets shots pass through, unconsumed
    }
    enemy::onOverlap(*this, kContract, o);
}

void BeeHomeControl::Die() {
    enemy::die(view(), kContract.death);
}

}  // namespace wildhop
