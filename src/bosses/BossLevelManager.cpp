/*
 * Runs a countdown that, on running out, restarts and places a short-lived copy of bullet at a
 * randomly drawn point.
 */
#include "bosses/BossLevelManager.h"

#include "platform/Engine.h"

namespace wildhop {

namespace {

constexpr float kDropPause = 5;     // seconds from one drop to the next
constexpr float kDropLifetime = 4;  // seconds a drop stays

}  // namespace

void BossLevelManager::describe(Fields& f) {
    f("bullet", bullet);
    f("listPoint", listPoint);
    f("timeRespawn", timeRespawn);
}

void BossLevelManager::onFrame() {
    if (timeRespawn > 0) {
        timeRespawn -= engine().time().deltaTime();
        return;
    }
    // Restarted before the checks, so a missing bullet or drop point skips this drop instead of
    // retrying every frame.
    timeRespawn = kDropPause;
    const SceneObject* drop = bullet.get();
    if (!drop || listPoint.empty()) {
        return;
    }
    // The upper bound is excluded: three points give 0, 1 or 2.
    const int i = engine().random().range(0, static_cast<int>(listPoint.size()));
    const Transform* point = listPoint[static_cast<size_t>(i)].get();
    if (!point) {
        return;
    }
    SceneObject& copy = engine().instantiate(*drop, point->position(), Quat::identity());
    engine().destroy(copy, kDropLifetime);
}

}  // namespace wildhop
