#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace wildhop {

/// A brick: the player's touch (not while hurt) or any shot breaks it into four fragments,
/// thrown higher than a question block's; it releases nothing. A mushroom named on the brick
/// turns half a unit before it from then on.
class BrickController final : public Behaviour {
    WILDHOP_COMPONENT(BrickController)

public:
    /// Templates of the four fragments, each with a weightless body until the break.
    Ref<SceneObject> fragment1;
    Ref<SceneObject> fragment2;
    Ref<SceneObject> fragment3;
    Ref<SceneObject> fragment4;

private:
    Ref<SceneObject> child1;
    Ref<SceneObject> child2;
    Ref<SceneObject> child3;
    Ref<SceneObject> child4;
    Ref<SceneObject> listChilds;

public:
    /// The brick's visible part, gone at the break.
    Ref<SceneObject> brick;
    /// A walking mushroom whose patrol crosses the brick (may be empty).
    Ref<SceneObject> musMonster;
    void describe(Fields& f) override;

    /// Breaks the brick. A shot in the brick's last 0.3 s breaks it again: the sound, the
    /// rise and the throw of the fragments come once more.
    void DestroyBrick();
    /// Cuts the patrol of `musMonster` at the brick.
    void KillMushroom();

    /// Puts the four fragments at the brick, under "ChildQuestions".
    void onStart() override;
    /// The player (not hurt) breaks the brick.
    void onContactBegin(const Contact& contact) override;
    /// A shot breaks the brick.
    void onOverlapBegin(Collider& other) override;
};

}  // namespace wildhop
