#include "enemies/MushroomController.h"

#include "control/GameController.h"
#include "enemies/EnemyRules.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kWalkSpeed = 2;  // units per second along local left

// Every touch after the first comes as an overlap: the mushroom lets the player through.
constexpr enemy::TouchRule kTouch{.undyingKills = true,
                                  .stopsPlayer = true,
                                  .knockback = enemy::Knockback::FromRotation,
                                  .ownColliderBecomesTrigger = true};

}  // namespace

void MushroomController::describe(Fields& f) {
    f("maxX", maxX);
    f("minX", minX);
    f("whatisGround", whatisGround);
    f("playerLayer", playerLayer);
}

void MushroomController::onStart() {
    direction = -1;
    myAnimator = object().get<Animator>();
    myCollider = object().get<CircleCollider>();
    playerControl = engine().findFirst<PlayerController>();
    gameControl = engine().findFirst<GameController>();
}

void MushroomController::onFrame() {
    const CircleCollider* collider = myCollider.get();
    isGround = collider && collider->isTouchingLayers(whatisGround);

    if (!isDie) {
        isRaycast =
            enemy::kStandardStomp.cast(engine().physics(), transform().position(), playerLayer);
        if (enemy::kStandardStomp.stomps(isRaycast, isDie, playerControl.get())) {
            isDie = true;
            Die();
            enemy::bounce(playerControl.get());
        }
    }

    // Clamped also while dying, so a dead mushroom falls straight down.
    Vec3 at = transform().position();
    at.x = math::clamp(at.x, minX, maxX);
    transform().setPosition(at);
    if (isDie) {
        return;
    }

    if (at.x >= maxX || at.x <= minX || !isGround) {
        direction = -direction;
        transform().turn();
    }
    transform().translateLocal(Vec3::left() * (kWalkSpeed * engine().time().deltaTime()));
}

void MushroomController::onContactBegin(const Contact& contact) {
    SceneObject& other = contact.otherObject();
    if (enemy::isPlayer(other)) {
        touchPlayer();
    }
    if (enemy::isHuc(other)) {
        Die();
    }
}

void MushroomController::onOverlapBegin(Collider& other) {
    SceneObject& o = other.object();
    if (enemy::isShot(o)) {
        enemy::consumeShot(o);
        Die();
        enemy::showImpact(gameControl.get(), transform());
    }
    if (enemy::isHuc(o)) {
        Die();
    }
    if (enemy::isPlayer(o) && !isDie) {
        touchPlayer();
    }
}

void MushroomController::Die() {
    isDie = true;
    enemy::die(object(), enemy::kStandardDeath, myAnimator.get(), myCollider.get(), killCounted);
}

void MushroomController::touchPlayer() {
    if (enemy::touch(kTouch, playerControl.get(), transform(), myCollider.get()) ==
        enemy::TouchOutcome::MonsterKilled) {
        Die();
    }
}

}  // namespace wildhop
