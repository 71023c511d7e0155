#pragma once

#include "control/LevelScene.h"
#include "control/PrefKeys.h"
#include "enemies/MushroomController.h"

namespace wildhop::testing {

// Monsters in small level scenes built in code, shared by the enemy tests.

inline constexpr int kEnemyLayer = 11;
/// The player's layer while hurt.
inline constexpr int kHurtPlayerLayer = 10;
inline constexpr int kKillClip = 4;
/// The mushroom's collider: a circle of radius 0.45 resting on its position, so that its
/// top is 0.9 above it, just under the stomp probes.
inline constexpr float kMushroomRadius = 0.45f;

/// The saved count of killed enemies.
inline int kills(Engine& e) {
    return e.prefs().getInt(kEnemyKilledKey, 0);
}

/// Whether the monster's animator shows it dying.
inline bool dying(const SceneObject& monster) {
    const Animator* a = monster.get<Animator>();
    return a && a->getBool("isDie");
}

/// +1 when the object's local left points to the world's right, else −1.
inline float facing(const SceneObject& o) {
    return o.transform().rotation().rotate(Vec3::left()).x > 0 ? 1.0f : -1.0f;
}

/// The collider a monster of the tests stands in: a box or a circle resting on its position.
enum class Shape { Box, Circle };

/// A monster's object with its feet at `at` on the enemy layer: a collider of half size
/// `half` resting on its position, solid or a trigger, a dynamic body with frozen rotation and
/// no gravity (or none at all) and an animator. The caller adds the behaviour.
inline SceneObject& addMonsterObject(Engine& e, std::string name, Vec3 at, Shape shape,
                                     float half = 0.45f, bool trigger = false,
                                     bool withBody = true) {
    SceneObject& m = e.createObject(std::move(name));
    m.setLayer(kEnemyLayer);
    m.transform().setPosition(at);
    if (withBody) {
        auto& body = m.add<PhysicsBody>();
        body.setFreezeRotation(true);
        body.setGravityScale(0);
    }
    Collider* collider = nullptr;
    if (shape == Shape::Box) {
        auto& box = m.add<BoxCollider>();
        box.setSize({2 * half, 2 * half});
        collider = &box;
    } else {
        auto& circle = m.add<CircleCollider>();
        circle.setRadius(half);
        collider = &circle;
    }
    collider->setOffset({0, half});
    collider->setTrigger(trigger);
    m.add<Animator>();
    return m;
}

/// A walking mushroom with its feet at `at` and the range [minX, maxX], on the enemy layer;
/// the ground layer is its ground and the player's layer its stomp layer. Its body has
/// frozen rotation and no gravity: once a touch leaves its collider a trigger it would
/// otherwise sink through the floor.
inline MushroomController& addMushroom(Engine& e, Vec3 at, float minX, float maxX,
                                       bool withBody = true) {
    SceneObject& m =
        addMonsterObject(e, "Mushroom", at, Shape::Circle, kMushroomRadius, false, withBody);
    auto& mushroom = m.add<MushroomController>();
    mushroom.minX = minX;
    mushroom.maxX = maxX;
    mushroom.whatisGround = LayerMask::of(kGroundLayer);
    mushroom.playerLayer = LayerMask::of(kPlayerLayer);
    return mushroom;
}

/// The player's layers for the stomp probes: the normal one.
inline LayerMask playerLayers() {
    return LayerMask::of(kPlayerLayer);
}

/// The centre of the mushroom's collider.
inline Vec3 centreOf(const MushroomController& m) {
    return m.transform().position() + Vec3(0, kMushroomRadius, 0);
}

/// Takes a bullet from the level's pool and puts it in flight at `at`.
inline SceneObject& shootAt(ObjectPooler& pool, Vec3 at) {
    SceneObject& bullet = *pool.getPoolObject();
    bullet.transform().setPosition(at);
    bullet.setActive(true);
    return bullet;
}

/// A "Huc" object: a solid 1 × 1 box at `at`.
inline SceneObject& addHuc(Engine& e, Vec3 at) {
    SceneObject& h = e.createObject("Crusher");
    h.setTag("Huc");
    h.transform().setPosition(at);
    h.add<BoxCollider>();
    return h;
}

}  // namespace wildhop::testing
