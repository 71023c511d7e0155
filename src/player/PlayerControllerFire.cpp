// Firing a bullet from the pool.

#include "control/AudioController.h"
#include "control/GameDataController.h"
#include "platform/Engine.h"
#include "platform/render/Animator.h"
#include "player/BulletController.h"
#include "player/ObjectPooler.h"
#include "player/PlayerController.h"
#include "player/PlayerControllerCommon.h"

namespace wildhop {

using namespace player_controller;

void PlayerController::Fire() {
    if (paused()) {
        return;
    }
    if (AudioController* audio = sound()) {
        audio->PlayerFire();
    }
    isActive = true;
    if (Animator* animator = playerAnimator.get()) {
        animator->setBool("isFire", true);
    }
    // Started before the ammunition is checked, so the firing pose also ends, 0.2 seconds later,
    // when no bullet leaves.
    startRoutine(StopFireCo());

    GameDataController* data = gameData.get();
    ObjectPooler* pool = bulletPool.get();
    if (data && data->_Bullet() <= 0) {
        data->BlinkBullet();  // shows why no shot flew
    }
    // A missing data controller or pool is treated like an empty magazine, and nothing below needs
    // to test them again.
    if (!data || data->_Bullet() <= 0 || !pool) {
        return;  // nothing to fire: the sound and the pose only
    }
    SceneObject* bullet = pool->getPoolObject();
    if (!bullet) {
        return;
    }
    // The bullet is paid for only once the pool has handed one over, so a null from the pool costs
    // the player nothing.
    data->SubBullet(1);
    bullet->transform().setPosition(transform().position() + kAbove);
    // Pooled bullets are reused, so the new position is set before activation; otherwise the
    // bullet would wake where it was last left.
    bullet->setActive(true);
    if (BulletController* flight = bullet->get<BulletController>()) {
        flight->checkDirection(transform().rotation().y);
    }
}

Routine PlayerController::StopFireCo() {
    co_await wait(0.2f);
    if (Animator* animator = playerAnimator.get()) {
        animator->setBool("isFire", false);
    }
}

}  // namespace wildhop
