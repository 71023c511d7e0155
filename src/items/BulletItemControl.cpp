#include "items/BulletItemControl.h"

#include "control/AudioController.h"
#include "control/GameController.h"
#include "control/GameDataController.h"
#include "items/IconFlight.h"
#include "items/PickupRules.h"
#include "platform/Engine.h"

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
    IconFlight::fly(object(), bulletPos.get(), engine().time().deltaTime(), speed, distanceX,
                    distanceY);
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
    // A released pickup lands on the first thing it meets off the player's layers; one that
    // is flying to the counter passes through everything, or it would shove what it crosses.
    if (!isCollected && !isOnPlayerLayer(o)) {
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
    IconFlight::takeOff(object(), myCollider.get());
    isCollected = true;
    if (GameDataController* data = gameData.get()) {
        data->AddBullet(1);
    }
}

}  // namespace wildhop
