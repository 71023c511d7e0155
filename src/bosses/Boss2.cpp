/*
 * Passes the second boss's contacts, overlaps, defeat and payout to the shared boss rules, handing
 * them its state through view() and its own profile. It does not move the boss; isDie is the state
 * that others read through IsDie(), and Boss2Control stops attacking once it is set.
 */
#include "bosses/Boss2.h"

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace wildhop {

void Boss2::describe(Fields& f) {
    f("coinBox", coinBox);
    f("coinItem", coinItem);
    f("blood", blood);
}

boss::View Boss2::view() {
    return {object(),     blood,   isDie,   myAnimator.get(), object().get<Collider>(),
            player.get(), coinBox, coinItem};
}

void Boss2::onStart() {
    player = engine().findFirst<PlayerController>();
    myAnimator = object().get<Animator>();
    mySprite = object().get<SpriteRenderer>();
}

void Boss2::onContactBegin(const Contact& contact) {
    boss::onContact(*this, boss::kBoss2, contact.otherObject());
}

void Boss2::onOverlapBegin(Collider& other) {
    boss::onOverlap(*this, boss::kBoss2, other.object());
}

void Boss2::Die() {
    // A boss already brought down ignores further shots: one fall, one payout, one win.
    if (isDie) {
        return;
    }
    // Set first, so a second call during the fall or the payout returns above.
    isDie = true;
    boss::fall(view(), boss::kBoss2);
    startRoutine(NextLevel(0));
}

Routine Boss2::ChangeColor() {
    // The empty animator handle makes the flash change the sprite's colour only and leave isBleed
    // alone.
    return boss::flash(mySprite, {});
}

Routine Boss2::NextLevel(int i) {
    return boss::payout(view(), boss::kBoss2, i);
}

}  // namespace wildhop
