#pragma once

#include <string>

#include "control/LevelScene.h"

namespace wildhop::testing {

// Level mechanisms in small scenes built in code, shared by their tests.

/// A trigger zone or solid box at `at` on an object named `name`.
inline SceneObject& addBox(Engine& e, std::string name, Vec3 at, Vec2 size, bool trigger) {
    SceneObject& o = e.createObject(std::move(name));
    o.transform().setPosition(at);
    auto& box = o.add<BoxCollider>();
    box.setSize(size);
    box.setTrigger(trigger);
    return o;
}

/// Something tagged `tag` that walks in and out of zones: a weightless ball of radius 0.3.
inline SceneObject& addWalker(Engine& e, std::string tag, Vec3 at, int layer = 9) {
    SceneObject& o = e.createObject("Walker");
    o.setTag(std::move(tag));
    o.setLayer(layer);
    o.transform().setPosition(at);
    o.add<PhysicsBody>().setGravityScale(0);
    o.add<CircleCollider>().setRadius(0.3f);
    return o;
}

/// A waypoint object at `at`.
inline Transform& addPoint(Engine& e, Vec3 at, std::string name = "Point") {
    SceneObject& o = e.createObject(std::move(name));
    o.transform().setPosition(at);
    return o.transform();
}

/// Runs `steps` physics steps, one a frame (frame time = step time).
inline void runSteps(Engine& e, int steps) {
    e.setFrameTime(e.time().fixedDeltaTime());
    e.runFrames(steps);
}

}  // namespace wildhop::testing
