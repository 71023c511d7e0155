#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace wildhop {

/// A question block: the player's touch, from any side, bursts it into four fragments and
/// releases one item that pops up and falls back: a coin or a bullet at random, or the
/// power-up or heart that the block's name asks for. A mushroom named on the block turns
/// half a unit before it from then on.
class QuestionController final : public Behaviour {
    WILDHOP_COMPONENT(QuestionController)

public:
    /// Templates of the four fragments, each with a weightless body until the burst.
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
    /// The block's visible part, gone at the burst.
    Ref<SceneObject> question;
    /// A walking mushroom whose patrol crosses the block (may be empty).
    Ref<SceneObject> musMonster;
    /// Templates of the items the block can release.
    Ref<SceneObject> coinItem;
    Ref<SceneObject> bulletItem;
    Ref<SceneObject> bootItem;
    Ref<SceneObject> magnetItem;
    Ref<SceneObject> heartItem;
    void describe(Fields& f) override;

    /// Releases the block's item at the block.
    void GenItem();
    /// Cuts the patrol of `musMonster` at the block.
    void KillMushroom();
    /// Throws the fragments and removes the block.
    void DestroyAnim();

    /// Puts the four fragments at the block, under "ChildQuestions".
    void onStart() override;
    /// The player (not hurt) bursts the block.
    void onContactBegin(const Contact& contact) override;
};

}  // namespace wildhop
