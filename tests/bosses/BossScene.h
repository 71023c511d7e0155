#pragma once

#include <vector>

#include "bosses/Boss1.h"
#include "bosses/Boss2.h"
#include "bosses/Boss2Control.h"
#include "bosses/Boss3.h"
#include "control/LevelScene.h"
#include "control/PrefKeys.h"
#include "items/CoinItemController.h"

namespace wildhop::testing {

// Bosses in small level scenes built in code, shared by the boss tests.

inline constexpr int kBossLayer = 11;
inline constexpr int kBossKillClip = 4;
inline constexpr int kWinClip = 17;

/// A boss's object at `at` on the enemy layer: a solid box of `size` centred on it, a
/// sprite and an animator. The caller adds the behaviour.
inline SceneObject& addBossObject(Engine& e, const char* name, Vec3 at, Vec2 size = {2, 2}) {
    SceneObject& b = e.createObject(name);
    b.setLayer(kBossLayer);
    b.transform().setPosition(at);
    b.add<BoxCollider>().setSize(size);
    b.add<SpriteRenderer>();
    b.add<Animator>();
    return b;
}

/// The payout's coin template and its coin box, hidden at `at`.
struct Payout {
    SceneObject& coinItem;
    SceneObject& coinBox;
};

inline Payout addPayout(Engine& e, Vec3 at = {0, 6, 0}) {
    SceneObject& coin = e.createTemplate("PayoutCoin");
    coin.add<BoxCollider>().setTrigger(true);
    coin.add<SpriteRenderer>();
    coin.add<CoinItemController>();
    SceneObject& box = hidden(e, "CoinBox");
    box.transform().setPosition(at);
    return {coin, box};
}

/// Counts the payout coins sent flying: call after every frame.
struct FlyingCoins {
    std::vector<Ref<SceneObject>> seen;
    void look(Engine& e) {
        for (CoinItemController* c : e.findAll<CoinItemController>()) {
            SceneObject* o = &c->object();
            bool known = false;
            for (const auto& r : seen) {
                known = known || r.get() == o;
            }
            if (!known) {
                seen.emplace_back(o);
            }
        }
    }
    int count() const { return static_cast<int>(seen.size()); }
};

/// A shot of the player's pool, flying right, put just left of `target`'s centre: it flies
/// into the target within a few frames.
inline SceneObject& shoot(ObjectPooler& pool, const SceneObject& target) {
    SceneObject& bullet = *pool.getPoolObject();
    bullet.transform().setPosition(target.transform().position() + Vec3(-1.3f, 0, 0));
    bullet.setActive(true);
    return bullet;
}

/// Whether the level's win menu shows.
inline bool won(const GameController& game) {
    const SceneObject* menu = game.winGameMenu.get();
    return menu && menu->activeSelf();
}

}  // namespace wildhop::testing
