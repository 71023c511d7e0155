// A won level: the win menu and its stars.

#include "control/AdsSeam.h"
#include "control/AudioController.h"
#include "control/GameController.h"
#include "control/GameControllerCommon.h"
#include "control/GameDataController.h"
#include "control/PrefKeys.h"
#include "control/Tags.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsBody.h"
#include "player/PlayerController.h"

namespace wildhop {

using namespace game_controller;

// Stops the player and fills in the level label at once, while saving and the win menu wait in
// WinGameCo. The interstitial is therefore requested before the stars are stored.
void GameController::WinGame() {
    if (PlayerController* p = player.get()) {
        p->object().setTag(kBleedTag);
        if (PhysicsBody* body = p->object().get<PhysicsBody>()) {
            // Clearing the velocity and going kinematic holds the body still, so neither leftover
            // motion nor gravity carries the player on behind the win menu.
            body->setVelocity({0, 0});
            body->setKinematic(true);
        }
    }
    if (Text* t = levelInWingame.get()) {
        t->text = currentLevel < 0 ? "COMPLETED" : levelName();
    }
    startRoutine(WinGameCo());
    if (PlayerController* p = player.get()) {
        p->IsDead(true);
    }
    adsSeam().ShowInterstitial(engine());
}

void GameController::ShowStar(int stars) {
    switch (stars) {
        case 3:
            startRoutine(ThreeStarCo());
            break;
        case 2:
            startRoutine(TwoStarCo());
            break;
        case 1:
            startRoutine(OneStarCo());
            break;
        default:
            // With no star to animate, no star routine runs to reveal the buttons, so they are
            // shown here.
            setShown(buttonsWin, true);
            break;
    }
}

void GameController::OneStar() {
    startRoutine(OneStarCo());
}

void GameController::TwoStars() {
    startRoutine(TwoStarCo());
}

void GameController::ThreeStars() {
    startRoutine(ThreeStarCo());
}

void GameController::PlayStarParticle(Vec3 tf) {
    // Both bursts are shared by the stars: each new star moves them to its own position and plays
    // them again.
    for (const Ref<ParticleEffect>& burst : {starwin1, starwin2}) {
        if (ParticleEffect* effect = burst.get()) {
            effect->transform().setPosition(tf);
            effect->play();
        }
    }
}

Routine GameController::WinGameCo() {
    co_await wait(0.5f);
    if (AudioController* audio = AudioController::Instance()) {
        audio->WinGame();
    }
    GameDataController* data = GameDataController::Instance(engine());
    // Storing reads the level's star count without changing it, so the menu below shows this
    // attempt: with 3 stars on record and 2 picked up now, two appear.
    data->SaveStar(currentLevel);
    // Winning level 7 sets the key of level 8 to 1, however many stars were earned.
    engine().prefs().setInt(levelKey(currentLevel + 1), 1);
    setShown(winGameMenu, true);
    ShowStar(data->_StarInLevel());
}

Routine GameController::OneStarCo() {
    co_await wait(0.7f);
    showStar(star1);
    setShown(buttonsWin, true);
}

Routine GameController::TwoStarCo() {
    co_await wait(0.7f);
    showStar(star1);
    co_await wait(0.7f);
    showStar(star2);
    setShown(buttonsWin, true);
}

// Stars appear 0.7, 1.4 and 2.1 seconds after the start, and the buttons come with the last one.
Routine GameController::ThreeStarCo() {
    co_await wait(0.7f);
    showStar(star1);
    co_await wait(0.7f);
    showStar(star2);
    co_await wait(0.7f);
    showStar(star3);
    setShown(buttonsWin, true);
}

void GameController::showStar(const Ref<SceneObject>& star) {
    SceneObject* s = star.get();
    if (!s) {
        return;
    }
    s->setActive(true);
    // The scaling runs as its own routine, so the burst starts without waiting for it.
    startRoutine(ScaleObject(star));
    PlayStarParticle(s->transform().position());
}

}  // namespace wildhop
