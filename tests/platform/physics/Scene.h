#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Recorder.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace wildhop::testing {

/// Builders for the small scenes the physics tests step. Every object gets a Recorder.

/// A static box (collider, no body) centred at `centre`.
inline SceneObject& staticBox(Engine& e, std::string name, Vec2 centre, Vec2 size,
                              bool trigger = false, int layer = 0) {
    SceneObject& o = e.createObject(std::move(name));
    o.setLayer(layer);
    o.transform().setPosition(centre);
    auto& box = o.add<BoxCollider>();
    box.setSize(size);
    box.setTrigger(trigger);
    o.add<Recorder>();
    return o;
}

/// The ground: a 20 × 1 static box whose top is at y = 0.5.
inline SceneObject& floorBox(Engine& e, int layer = 0) {
    return staticBox(e, "floor", {0, 0}, {20, 1}, false, layer);
}

/// A dynamic ball of radius 0.5.
inline SceneObject& ball(Engine& e, std::string name, Vec2 centre, float gravityScale = 1,
                         bool trigger = false, int layer = 0) {
    SceneObject& o = e.createObject(std::move(name));
    o.setLayer(layer);
    o.transform().setPosition(centre);
    o.add<PhysicsBody>().setGravityScale(gravityScale);
    o.add<CircleCollider>().setTrigger(trigger);
    o.add<Recorder>();
    return o;
}

/// Names table cases after their `name` field.
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return info.param.name;
    }
};

inline Recorder& heard(SceneObject& o) {
    return *o.get<Recorder>();
}
inline PhysicsBody& body(SceneObject& o) {
    return *o.get<PhysicsBody>();
}
inline Collider& collider(SceneObject& o) {
    return *o.get<Collider>();
}
inline float height(const SceneObject& o) {
    return o.transform().position().y;
}

/// Runs frames until `o`'s recorder has counted at least `steps` more physics steps.
inline void runSteps(Engine& e, SceneObject& o, int steps) {
    int target = heard(o).steps + steps;
    for (int guard = 0; heard(o).steps < target && guard < 100000; ++guard) {
        e.runFrame();
    }
}

}  // namespace wildhop::testing
