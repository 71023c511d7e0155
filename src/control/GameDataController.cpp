/*
 * Keeps the coin and bullet counts in memory and mirrors them to the saved preferences and the two
 * labels. Load fills the counts, and each coin or bullet change ends in UpdateData, which writes
 * both back. A value written to those keys elsewhere is not seen until the next Load, and the next
 * UpdateData overwrites it. Stars collect in memory until SaveStar.
 */
#include "control/GameDataController.h"

#include <string>

#include "control/PrefKeys.h"
#include "platform/Engine.h"

namespace wildhop {

Ref<GameDataController> GameDataController::instance;

GameDataController* GameDataController::Instance(Engine& engine) {
    GameDataController* current = instance.get();
    // The static handle is shared by all engines, so a controller belonging to another engine is
    // replaced as well as a missing or dying one.
    if (!current || &current->engine() != &engine || current->isDestroying()) {
        // Callers expect the scene's own controller; a stand-in must still count right at
        // once, so it registers and loads the saved counts now instead of at its start.
        current = &engine.createObject("Game Data").add<GameDataController>();
        instance = current;
        current->Load();
    }
    return current;
}

void GameDataController::describe(Fields& f) {
    f("txtBullet", txtBullet);
    f("txtCoin", txtCoin);
}

void GameDataController::onStart() {
    instance = this;
    Load();
}

void GameDataController::Load() {
    PrefStore& prefs = engine().prefs();
    bullet = prefs.getInt(kBulletKey, 0);
    coin = prefs.getInt(kCoinKey, 0);
    coinAchievement = prefs.getInt(kCoinAchievementKey, 0);
    enemyKilled = prefs.getInt(kEnemyKilledKey, 0);
    if (Text* t = txtCoin.get()) {
        t->text = std::to_string(coin);
    }
    if (Text* t = txtBullet.get()) {
        t->text = std::to_string(bullet);
    }
}

void GameDataController::AddCoin(int coinAdd) {
    coin += coinAdd;
    coinAchievement += coinAdd;
    // UpdateData does not write the lifetime coin count, so it is saved here. Spending leaves it
    // alone: after earning 250 and spending 100, coin drops by 100 but this count does not.
    engine().prefs().setInt(kCoinAchievementKey, coinAchievement);
    UpdateData();
}

void GameDataController::SubCoin(int coinSub) {
    coin -= coinSub;
    UpdateData();
}

void GameDataController::AddBullet(int bulletAdd) {
    bullet += bulletAdd;
    UpdateData();
}

void GameDataController::SubBullet(int bulletSub) {
    bullet -= bulletSub;
    UpdateData();
}

void GameDataController::AddStarInLevel(int starAdd) {
    starsInLevel += starAdd;
}

void GameDataController::AddEnemyKill() {
    enemyKilled = engine().prefs().getInt(kEnemyKilledKey, 0) + 1;
    engine().prefs().setInt(kEnemyKilledKey, enemyKilled);
}

void GameDataController::UpdateData() {
    if (Text* t = txtCoin.get()) {
        t->text = std::to_string(coin);
    }
    if (Text* t = txtBullet.get()) {
        t->text = std::to_string(bullet);
    }
    engine().prefs().setInt(kCoinKey, coin);
    engine().prefs().setInt(kBulletKey, bullet);
}

// Improving a level from 1 star to 3 adds 2 to both totals, so replays never count the same star
// twice. The world total credited is that of the world currently saved in the preferences.
void GameDataController::SaveStar(int currentLevel) {
    PrefStore& prefs = engine().prefs();
    int previous = prefs.getInt(starLevelKey(currentLevel), 0);
    world = prefs.getInt(kWorldKey, kWorldDefault);
    totalStars = prefs.getInt(totalStarsKey(world), 0);
    int achievement = prefs.getInt(kStarsAchievementKey, 0);
    if (previous >= starsInLevel) {
        return;  // only a better result is kept
    }
    prefs.setInt(starLevelKey(currentLevel), starsInLevel);
    totalStars += starsInLevel - previous;
    prefs.setInt(totalStarsKey(world), totalStars);
    prefs.setInt(kStarsAchievementKey, achievement + starsInLevel - previous);
}

void GameDataController::BlinkBullet() {
    // A second blink started while the label is red would take red for its own colour and leave it
    // that way.
    if (!isBulletBlinking && txtBullet) {
        startRoutine(BlinkBulletCo());
    }
}

Routine GameDataController::BlinkBulletCo() {
    constexpr Color kEmpty{1, 0.25f, 0.2f, 1};
    isBulletBlinking = true;
    const Color own = txtBullet ? txtBullet->color : Color::white();
    for (int i = 0; i < 3; ++i) {
        // The label is looked up again after each wait, since it may be gone by then.
        if (Text* label = txtBullet.get()) {
            label->color = kEmpty;
        }
        co_await wait(0.1f);
        if (Text* label = txtBullet.get()) {
            label->color = own;
        }
        co_await wait(0.1f);
    }
    isBulletBlinking = false;
}

}  // namespace wildhop
