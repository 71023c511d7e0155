#include "items/BulletItemControl.h"

#include "control/AudioController.h"
#include "control/GameController.h"
#include "control/GameDataController.h"
#include "items/IconFlight.h"
#include "items/PickupRules.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsBody.h"

namespace wildhop {

namespace {

constexpr const char* kIconName = "Bullet icon";

}  // namespace

void BulletItemControl::onStart() {
    gameData = engine().findFirst<GameDataController>();
    gameControl = engine().findFirst<GameController>();
    speed = IconFlight::kStartSpeed;
    if (SceneObject* icon = engine().findByName(kIconName)) {
        bulletPos = &icon->transform();
    }
    myCollider = object().get<BoxCollider>();
}

void BulletItemControl::onFrame() {
    if (!isCollected) {
        return;
    }
    const Transform* icon = bulletPos.get();
    if (!icon) {
        // Nowhere to fly to: the bullet was counted, so the pickup simply goes.
        engine().destroy(object());
        return;
    }
    const float dt = engine().time().deltaTime();
    if (IconFlight::step(transform(), icon->position(), dt, speed, distanceX, distanceY)) {
        engine().destroy(object());
    }
}

void BulletItemControl::onContactBegin(const Contact& contact) {
    if (isPlayerByTag(contact.otherObject())) {
        taken();
    }
}

void BulletItemControl::onOverlapBegin(Collider& other) {
    const SceneObject& o = other.object();
    if (isPlayerByTag(o)) {
        taken();
    }
    if (!isOnPlayerLayer(o)) {
        if (BoxCollider* collider = myCollider.get()) {
            collider->setTrigger(false);
        }
    }
}

void BulletItemControl::taken() {
    // A pickup already on its way to the icon was counted when it was taken: touching it
    // again on the way must not add a second bullet.
    if (isCollected) {
        return;
    }
    if (AudioController* audio = AudioController::Instance()) {
        audio->BulletCollected();
    }
    if (GameController* game = gameControl.get()) {
        game->CoinSelectedParticle(transform().position());
    }
    if (BoxCollider* collider = myCollider.get()) {
        collider->setTrigger(true);
    }
    if (PhysicsBody* body = object().get<PhysicsBody>()) {
        engine().destroy(*body);
    }
    isCollected = true;
    if (GameDataController* data = gameData.get()) {
        data->AddBullet(1);
    }
}

}  // namespace wildhop
