#include "bosses/Boss3.h"

#include "enemies/EnemyRules.h"
#include "platform/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kWalkSpeed = 3;  // units a second to its own left
// The climb: half a unit to its own left and two up, seven times a second.
constexpr Vec3 kClimb = (Vec3{-1, 0, 0} / 2 + Vec3{0, 2, 0}) * 7;
constexpr float kStand = 0.3f;  // seconds standing before the climb
constexpr float kLanding = 0.01f;
constexpr int kNextMin = 7;  // whole seconds of a later normal phase, drawn from 7 to 10
constexpr int kNextMax = 10;
constexpr int kClimbMin = 7;  // whole seconds of the climb, drawn from 7 to 14
constexpr int kClimbMax = 14;

}  // namespace

void Boss3::describe(Fields& f) {
    f("timeChageState", timeChageState);
    f("enemy", enemy);
    f("coinBox", coinBox);
    f("coinItem", coinItem);
    f("blood", blood);
}

boss::View Boss3::view() {
    return {object(),         blood,        isDie,   myAnimator.get(),
            myCollider.get(), player.get(), coinBox, coinItem};
}

void Boss3::onStart() {
    isDie = false;
    isSpecial = false;
    isNormal = true;
    isStartSpecial = false;
    myCollider = object().get<BoxCollider>();
    myAnimator = object().get<Animator>();
    mySprite = object().get<SpriteRenderer>();
    player = engine().findFirst<PlayerController>();
}

void Boss3::onFrame() {
    if (isDie) {
        return;
    }
    if (timeChageState > 0 && isNormal) {
        timeChageState -= engine().time().deltaTime();
        return;
    }
    timeChageState = static_cast<float>(engine().random().range(kNextMin, kNextMax + 1));
    // Outside the normal phase the timer is redrawn every frame; the attack itself would end
    // at once there, so it is started only from the normal phase.
    if (isNormal) {
        startRoutine(ChangeStateCo(0));
    }
}

void Boss3::setPhase(bool normal, bool startSpecial, bool special) {
    isNormal = normal;
    isStartSpecial = startSpecial;
    isSpecial = special;
    if (Animator* a = myAnimator.get()) {
        a->setBool("isNormal", normal);
        a->setBool("isStartSpecial", startSpecial);
        a->setBool("isInSpecial", special);
    }
}

Routine Boss3::ChangeStateCo(int normal) {
    (void)normal;
    if (!isNormal) {
        co_return;
    }
    if (const SceneObject* kind = enemy.get()) {
        engine().instantiate(*kind, transform().position(), Quat::identity());
    }
    setPhase(false, true, false);
    co_await wait(kStand);
    setPhase(false, false, true);
    co_await wait(static_cast<float>(engine().random().range(kClimbMin, kClimbMax + 1)));
    setPhase(false, true, false);
    co_await wait(kLanding);
    setPhase(true, false, false);
}

void Boss3::onStep() {
    if (isDie) {
        return;
    }
    const float step = engine().time().deltaTime();
    if (isNormal && !isSpecial) {
        transform().translateLocal(Vec3{-1, 0, 0} * step * kWalkSpeed);
    }
    if (!isNormal && isSpecial) {
        transform().translateLocal(kClimb * step);
    }
}

void Boss3::onContactBegin(const Contact& contact) {
    SceneObject& other = contact.otherObject();
    if (enemy::isWall(other)) {
        transform().turn();  // in every phase, also once defeated
    }
    boss::onContact(*this, boss::kBoss3, other);
}

void Boss3::onOverlapBegin(Collider& other) {
    // Only a walking boss can be hurt; every shot is spent and shows its impact.
    boss::onOverlap(*this, boss::kBoss3, other.object(), isNormal);
}

void Boss3::Die() {
    // A boss already brought down ignores further shots: one fall, one payout, one win.
    if (isDie) {
        return;
    }
    isDie = true;
    boss::fall(view(), boss::kBoss3);
    startRoutine(NextLevel(0));
}

Routine Boss3::ChangeColor() {
    return boss::flash(mySprite, {});
}

Routine Boss3::NextLevel(int i) {
    return boss::payout(view(), boss::kBoss3, i);
}

}  // namespace wildhop
