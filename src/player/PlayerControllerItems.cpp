// Power-ups: the boot, the magnet and the undying spell.

#include "platform/Engine.h"
#include "player/PlayerController.h"
#include "player/PlayerControllerCommon.h"

namespace wildhop {

using namespace player_controller;

void PlayerController::HasItem(const std::string& item) {
    if (item == "ItemBoot(Clone)") {
        // The boot gives speed only; the jump stays the frame update's 13 or 14.
        isBoot = true;
        // The state must be boot before the routine starts, since ChangeState chooses its branch
        // by it. That branch waits 10 seconds, then restores kWalkSpeed, so a speed of 7 drops
        // back to 5.
        statePlayer = State::boot;
        startRoutine(ChangeState(State::normal));
        speed = kBootSpeed;
    }
    if (item == "ItemMagnet(Clone)" || item == "ItemMagnet") {
        if (SceneObject* aura = magnetAnim.get()) {
            aura->setActive(true);
        }
        isMagnet = true;
        // The aura and the flag are switched on together here and off together by UnMagnet ten
        // seconds later.
        invoke(&PlayerController::UnMagnet, 10.0f);
    }
    if (item == "ItemUnDying") {
        engine().log().write("Undying");
        isUnDying = true;
        startRoutine(Undying());
    }
}

void PlayerController::UnMagnet() {
    isMagnet = false;
    if (SceneObject* aura = magnetAnim.get()) {
        aura->setActive(false);
    }
}

Routine PlayerController::Undying() {
    // Four waits of 0.02 seconds make a round of 0.08, so 100 rounds last about 8 seconds. The
    // flag falls only after the last round, and until then onContactBegin does not call Die.
    for (int i = 0; i < 100; ++i) {
        co_await wait(0.02f);
        tint(kGreen);
        co_await wait(0.02f);
        tint(kBlue);
        co_await wait(0.02f);
        tint(kYellow);
        co_await wait(0.02f);
        tint(Color::white());
    }
    isUnDying = false;
}

}  // namespace wildhop
