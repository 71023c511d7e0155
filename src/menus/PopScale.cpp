/*
 * Grows an object and shrinks it again, one step after each wait.
 */
#include "menus/PopScale.h"

namespace wildhop {

Routine popScale(Ref<SceneObject> obj, Vec3 step) {
    if (!obj) {
        co_return;
    }
    // Kept here and not read back between waits, so scale changes made elsewhere meanwhile are
    // overwritten.
    Vec3 scale = obj->transform().localScale();
    for (int i = 0; i < 5; ++i) {
        co_await wait(0.0001f);
        scale += step;
        if (SceneObject* o = obj.get()) {
            o->transform().setLocalScale(scale);
        }
    }
    for (int i = 0; i < 5; ++i) {
        co_await wait(0.0001f);
        scale -= step;
        if (SceneObject* o = obj.get()) {
            o->transform().setLocalScale(scale);
        }
    }
}

}  // namespace wildhop
