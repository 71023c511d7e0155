/*
 * Counts time down each frame and, once it has run out, starts an attack: animation, camera shake
 * and two hives placed at random. The attack resets the timer and schedules BossIdle to end the
 * animation. The boss is a separate object, so its components are looked up once at the start and
 * tested before use.
 */
#include "bosses/Boss2Control.h"

#include "bosses/Boss2.h"
#include "control/CameraFollow.h"
#include "platform/Engine.h"
#include "platform/render/Animator.h"

namespace wildhop {

namespace {

constexpr float kAttackPause = 10;  // seconds from one attack to the next
constexpr float kAttackShown = 1.2f;

}  // namespace

void Boss2Control::describe(Fields& f) {
    f("beeHome1", beeHome1);
    f("beeHome2", beeHome2);
    f("boss", boss);
    f("minX", minX);
    f("maxX", maxX);
    f("posY", posY);
    f("time", time);
}

void Boss2Control::onStart() {
    // Without a boss object both handles stay empty, and onFrame then never gets as far as an
    // attack.
    if (SceneObject* b = boss.get()) {
        bossAnimator = b->get<Animator>();
        bossControl = b->get<Boss2>();
    }
    camera = engine().findFirst<CameraFollow>();
}

void Boss2Control::onFrame() {
    if (time > 0) {
        time -= engine().time().deltaTime();
        return;
    }
    const Boss2* b = bossControl.get();
    if (!boss.get() || !b || b->IsDie()) {
        return;  // no further attack; the test repeats every frame
    }
    if (Animator* a = bossAnimator.get()) {
        a->setBool("isAttack", true);
        a->setBool("isDie", false);
    }
    if (CameraFollow* c = camera.get()) {
        c->Shake();
    }
    drop(beeHome1);
    drop(beeHome2);
    time = kAttackPause;
    invoke(&Boss2Control::BossIdle, kAttackShown);
}

// The same hive object is moved again at each attack, not copied. Its z comes from this
// controller's own object.
void Boss2Control::drop(const Ref<SceneObject>& hive) {
    SceneObject* h = hive.get();
    if (!h) {
        return;
    }
    h->setActive(true);
    const float x = engine().random().range(minX, maxX);
    h->transform().setPosition({x, posY, transform().position().z});
}

void Boss2Control::BossIdle() {
    if (Animator* a = bossAnimator.get()) {
        a->setBool("isAttack", false);
    }
}

}  // namespace wildhop
