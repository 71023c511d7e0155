/*
 * Carries out the shared steps of breaking a block, keeping no state of its own: the caller owns
 * the handles and passes them in. spawnFragments has to run first, because it fills the handles
 * that throwFragments later reads. breakUp joins the throw with the removal of the block.
 */
#include "items/BlockBurst.h"

#include "enemies/MushroomController.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace wildhop {

namespace {

constexpr const char* kContainerName = "ChildQuestions";
constexpr float kPatrolMargin = 0.5f;
constexpr float kOutward = 100;
constexpr float kLowerLift = 150;
constexpr float kFragmentGravity = 2;
constexpr float kFragmentLife = 1;    // seconds after the burst
constexpr float kBlockLinger = 0.3f;  // seconds the struck block stays, as a trigger

}  // namespace

void BlockBurst::spawnFragments(Engine& engine, Vec3 at, const Four& templates,
                                const Four& children, Ref<SceneObject>& listChilds) {
    // A failed search leaves the caller's handle as it was, so a container set earlier is still
    // used.
    if (SceneObject* container = engine.findByName(kContainerName)) {
        listChilds = container;
    }
    SceneObject* container = listChilds.get();
    for (size_t i = 0; i < templates.size(); ++i) {
        const SceneObject* fragment = templates[i]->get();
        if (!fragment) {
            continue;
        }
        SceneObject& copy =
            engine.instantiate(*fragment, container ? &container->transform() : nullptr);
        // Set after parenting and as a world position, so the container's own offset does not
        // shift the copy.
        copy.transform().setPosition(at);
        *children[i] = &copy;
    }
}

void BlockBurst::cutPatrol(const Ref<SceneObject>& musMonster, float blockX) {
    SceneObject* monster = musMonster.get();
    MushroomController* mushroom = monster ? monster->get<MushroomController>() : nullptr;
    if (!mushroom) {
        return;
    }
    const float m = monster->transform().position().x;
    // For a block at x = 10, a mushroom at 8 with MaxX 14 gets MaxX 9.5, and one at 12 with MinX 6
    // gets MinX 10.5. With MaxX 9 the first would keep its bound.
    if (m <= blockX && blockX < mushroom->MaxX()) {
        mushroom->MaxX(blockX - kPatrolMargin);
    } else if (m > blockX && blockX > mushroom->MinX()) {
        mushroom->MinX(blockX + kPatrolMargin);
    }
}

void BlockBurst::throwFragments(Engine& engine, const Four& children, float upperLift) {
    // The order is upper left, upper right, lower left, lower right, and must match the order of
    // the caller's handles.
    const Vec2 forces[4] = {{-kOutward, upperLift},
                            {kOutward, upperLift},
                            {-kOutward, kLowerLift},
                            {kOutward, kLowerLift}};
    for (size_t i = 0; i < children.size(); ++i) {
        SceneObject* fragment = children[i]->get();
        if (!fragment) {
            continue;
        }
        if (PhysicsBody* body = fragment->get<PhysicsBody>()) {
            body->setGravityScale(kFragmentGravity);
            body->addForce(forces[i]);
        }
        // Outside the body test, so a fragment without physics is removed as well.
        engine.destroy(*fragment, kFragmentLife);
    }
}

void BlockBurst::lift(SceneObject& block) {
    block.transform().translateWorld({0, 1, 0});
    if (BoxCollider* box = block.get<BoxCollider>()) {
        box->setTrigger(true);
    }
}

void BlockBurst::breakUp(SceneObject& block, const Four& children, float upperLift,
                         const Ref<SceneObject>& shown) {
    Engine& engine = block.engine();
    throwFragments(engine, children, upperLift);
    if (SceneObject* visible = shown.get()) {
        engine.destroy(*visible);
    }
    engine.destroy(block, kBlockLinger);
}

}  // namespace wildhop
