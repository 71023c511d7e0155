#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace wildhop {

/// The pool of the player's bullets (on the object named "BulletPooler"): five made at the
/// start, one more whenever all are in flight; never shrinks.
class ObjectPooler final : public Behaviour {
    WILDHOP_COMPONENT(ObjectPooler)

public:
    /// The bullet template.
    Ref<SceneObject> poolObject;
    /// The fields set in the scene editor.
    void describe(Fields& f) override;

private:
    int poolAmount = 0;
    std::vector<Ref<SceneObject>> listPools;

public:
    /// Makes the first five bullets, switched off.
    void onStart() override;
    /// The first bullet not in flight, or a new one when all are; switched off (the caller
    /// activates it). Null only without a template.
    SceneObject* getPoolObject();
    /// Every bullet made so far, in order of making.
    const std::vector<Ref<SceneObject>>& pool() const { return listPools; }

private:
    SceneObject* spawn();
};

}  // namespace wildhop
