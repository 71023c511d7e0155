#include "items/CoinItemController.h"

#include <cmath>

#include "control/AudioController.h"
#include "control/GameController.h"
#include "control/GameDataController.h"
#include "control/Tags.h"
#include "items/IconFlight.h"
#include "items/PickupRules.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr const char* kIconName = "Coin icon";
constexpr float kMagnetReach = 5;  // on each axis, inclusive
constexpr float kMagnetPull = 6;

}  // namespace

void CoinItemController::onStart() {
    speed = IconFlight::kStartSpeed;
    gameData = engine().findFirst<GameDataController>();
    gameControl = engine().findFirst<GameController>();
    player = engine().findFirst<PlayerController>();
    if (SceneObject* icon = engine().findByName(kIconName)) {
        coinPos = &icon->transform();
    }
    myCollider = object().get<BoxCollider>();
}

void CoinItemController::onFrame() {
    const float dt = engine().time().deltaTime();
    if (isCollected && IconFlight::fly(object(), coinPos.get(), dt, speed, distanceX, distanceY)) {
        return;
    }

    const PlayerController* p = player.get();
    if (p && p->IsMagnet() && isMove) {
        const Vec3 to = p->transform().position() - transform().position();
        if (std::fabs(to.x) <= kMagnetReach && std::fabs(to.y) <= kMagnetReach) {
            transform().translateLocal(Vec3(to.x, to.y, 0) * (dt * speed * kMagnetPull));
        }
    }
}

void CoinItemController::onContactBegin(const Contact& contact) {
    if (isPlayerByTag(contact.otherObject())) {
        taken();
    }
}

void CoinItemController::onOverlapBegin(Collider& other) {
    const SceneObject& o = other.object();
    if (isPlayerByTag(o)) {
        taken();
    }
    // A coin popped from a block starts as a trigger; the first thing it meets other than the
    // player makes it solid, so that it can come to rest. A taken coin flying to the counter
    // passes through everything instead: solid, it would shove what it crosses.
    if (isCollected) {
        return;
    }
    if (!isOnPlayerLayer(o) && !o.compareTag(kPlayerTag)) {
        if (BoxCollider* collider = myCollider.get()) {
            collider->setTrigger(false);
        }
    }
}

void CoinItemController::taken() {
    // A coin already flying was counted when it was taken, or by the boss that spawned it.
    const bool counted = isCollected;
    isMove = false;
    if (!counted) {
        if (AudioController* audio = AudioController::Instance()) {
            audio->CoinCollected();
        }
        if (GameController* game = gameControl.get()) {
            game->CoinSelectedParticle(transform().position());
        }
    }
    IconFlight::takeOff(object(), myCollider.get());
    isCollected = true;
    if (!counted) {
        if (GameDataController* data = gameData.get()) {
            data->AddCoin(1);
        }
    }
}

}  // namespace wildhop
