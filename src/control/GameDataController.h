#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/ui/Text.h"

namespace wildhop {

class Engine;

/// The level's coin and bullet counts, the stars picked up in this level and the lifetime
/// statistics. Every change of coins or bullets is shown and saved at once.
class GameDataController final : public Behaviour {
    WILDHOP_COMPONENT(GameDataController)

public:
    /// The registered controller of this engine's scene; creates a "Game Data" object
    /// carrying one when none is alive. Never null.
    static GameDataController* Instance(Engine& engine);

private:
    static Ref<GameDataController> instance;
    int bullet = 0;
    int coin = 0;
    int starsInLevel = 0;
    int totalStars = 0;
    int world = 0;
    int coinAchievement = 0;
    int enemyKilled = 0;

public:
    /// Shows `bullet`; set in the scene editor.
    Ref<Text> txtBullet;
    /// Shows `coin`; set in the scene editor.
    Ref<Text> txtCoin;
    /// The fields set in the scene editor.
    void describe(Fields& f) override;

    /// Bullets in stock.
    int _Bullet() const { return bullet; }
    /// Coins owned.
    int _Coin() const { return coin; }
    /// Stars picked up in this level since the scene was loaded.
    int _StarInLevel() const { return starsInLevel; }

    /// Registers itself and reloads every saved count; writes nothing.
    void onStart() override;

    /// Coins picked up: owned and lifetime counts rise; both saved.
    void AddCoin(int coinAdd);
    /// Coins spent; does not stop at zero (callers check first).
    void SubCoin(int coinSub);
    /// Bullets picked up.
    void AddBullet(int bulletAdd);
    /// Bullets fired; does not stop at zero (callers check first).
    void SubBullet(int bulletSub);
    /// A shot tried with no bullets: the bullet count blinks red for about half a second.
    void BlinkBullet();
    /// A star picked up in this level; neither shown nor saved until the win.
    void AddStarInLevel(int starAdd);
    /// One more kill on the saved lifetime count (the saved value is the base).
    void AddEnemyKill();
    /// Records the level's result: keeps the best stars of `currentLevel` and credits only
    /// the improvement to the world total and the lifetime total.
    void SaveStar(int currentLevel);

private:
    void Load();
    void UpdateData();
    Routine BlinkBulletCo();

    bool isBulletBlinking = false;
};

}  // namespace wildhop
