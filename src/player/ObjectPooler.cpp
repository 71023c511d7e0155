/*
 * Keeps bullets for reuse. onStart fills the list through spawn, and getPoolObject returns the
 * first inactive entry or spawns another, so switching a bullet off is enough to return it.
 */
#include "player/ObjectPooler.h"

#include "platform/Engine.h"

namespace wildhop {

void ObjectPooler::describe(Fields& f) {
    f("poolObject", poolObject);
}

void ObjectPooler::onStart() {
    poolAmount = 5;
    listPools.clear();
    for (int i = 0; i < poolAmount; ++i) {
        spawn();
    }
}

SceneObject* ObjectPooler::getPoolObject() {
    for (const Ref<SceneObject>& entry : listPools) {
        SceneObject* bullet = entry.get();
        if (bullet && !bullet->activeSelf() && !bullet->isDestroying()) {
            // Nothing marks it as taken: until the caller activates it, another call returns the
            // same bullet.
            return bullet;
        }
    }
    return spawn();
}

SceneObject* ObjectPooler::spawn() {
    SceneObject* original = poolObject.get();
    if (!original) {
        return nullptr;
    }
    SceneObject& copy = engine().instantiate(*original);
    copy.setActive(false);
    listPools.emplace_back(copy);
    return &copy;
}

}  // namespace wildhop
