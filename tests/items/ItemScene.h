#pragma once

#include <algorithm>
#include <string>

#include "control/LevelScene.h"
#include "control/PrefKeys.h"
#include "items/CheckpointControl.h"
#include "items/CoinItemController.h"
#include "items/StarItemController.h"

namespace wildhop::testing {

// Pick-ups in small level scenes built in code, shared by the item tests.

/// The player's layer while hurt.
inline constexpr int kHurtLayer = 10;
inline constexpr int kCoinClip = 7;
inline constexpr int kStarClip = 9;
inline constexpr int kCheckpointClip = 12;
inline constexpr int kWinClip = 17;

/// Something that touches items: a weightless ball of radius `radius` with a tag and a layer.
inline SceneObject& addToucher(Engine& e, std::string tag, int layer, Vec3 at,
                               float radius = 0.3f) {
    SceneObject& o = e.createObject("Toucher");
    o.setTag(std::move(tag));
    o.setLayer(layer);
    o.transform().setPosition(at);
    o.add<PhysicsBody>().setGravityScale(0);
    o.add<CircleCollider>().setRadius(radius);
    return o;
}

/// The coin counter's icon, looked up by name.
inline SceneObject& addCoinIcon(Engine& e, Vec3 at) {
    SceneObject& icon = e.createObject("Coin icon");
    icon.transform().setPosition(at);
    return icon;
}

/// A coin with a 0.5 × 0.5 box, a trigger or solid, with or without a body.
inline CoinItemController& addCoin(Engine& e, Vec3 at, bool trigger = true, bool withBody = false) {
    SceneObject& c = e.createObject("Coin");
    c.transform().setPosition(at);
    if (withBody) {
        c.add<PhysicsBody>().setFreezeRotation(true);
    }
    auto& box = c.add<BoxCollider>();
    box.setSize({0.5f, 0.5f});
    box.setTrigger(trigger);
    return c.add<CoinItemController>();
}

/// How many pick-up sparkles the level has spawned and not yet removed.
inline int sparkles(Engine& e) {
    const auto all = e.findAll<ParticleEffect>();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [](const ParticleEffect* p) {
        return p->object().name() == "CoinSelected(Clone)";
    }));
}

/// A star with a trigger box, its hidden "taken" sign and its effect.
inline StarItemController& addStar(Engine& e, Vec3 at) {
    SceneObject& s = e.createObject("Star");
    s.transform().setPosition(at);
    s.add<BoxCollider>().setTrigger(true);
    auto& star = s.add<StarItemController>();
    star.starCollected = &hidden(e, "StarTaken");
    star.starParticle = &effect(e, "StarEffect");
    return star;
}

/// A checkpoint zone (a 1 × 2 trigger box centred at `at`) with its flag as a child, at the
/// zone's centre, ranging over [minY, maxY].
inline CheckpointControl& addCheckpoint(Engine& e, Vec3 at, std::string name = "Checkpoint",
                                        float minY = 1, float maxY = 4) {
    SceneObject& c = e.createObject(std::move(name));
    c.transform().setPosition(at);
    auto& zone = c.add<BoxCollider>();
    zone.setSize({1, 2});
    zone.setTrigger(true);
    SceneObject& flag = e.createObject("Flag", &c.transform());
    auto& checkpoint = c.add<CheckpointControl>();
    checkpoint.flag = &flag;
    checkpoint.minY = minY;
    checkpoint.maxY = maxY;
    return checkpoint;
}

}  // namespace wildhop::testing
