#pragma once

#include <string>

namespace wildhop {

// Every key of the saved store is formed here and nowhere else, so the level, the map, the
// home screen and the services cannot drift apart on a spelling. A numbered key is the
// prefix followed at once by the decimal number ("StarLevel7", "StarLevel-1").

/// Bullets in stock; absent reads 0.
inline constexpr const char* kBulletKey = "Bullet";
/// Coins owned; absent reads 0.
inline constexpr const char* kCoinKey = "Coin";
/// Coins gathered over the life of the installation; never lowered.
inline constexpr const char* kCoinAchievementKey = "CoinAchievement";
/// Enemies killed over the life of the installation.
inline constexpr const char* kEnemyKilledKey = "EnemyKilled";
/// Stars earned over the life of the installation (the sum of improvements).
inline constexpr const char* kStarsAchievementKey = "StarsAchievement";
/// The world last shown on the map, 1 to 3; absent reads kWorldDefault.
inline constexpr const char* kWorldKey = "World";
/// The level being played: 1 to 45, or −k for boss level k; absent reads kCurrentLevelDefault.
inline constexpr const char* kCurrentLevelKey = "CurrentLevel";
/// 1 while the pending rewarded video was asked for from the map's free-coin button.
inline constexpr const char* kInviteAdsKey = "InviteAds";
/// 1 = music and effects muted.
inline constexpr const char* kMuteKey = "Mute";
/// Present once the consent question was answered.
inline constexpr const char* kConsentKey = "c_gdpr";
/// 1 = personalised ads allowed; absent counts as allowed.
inline constexpr const char* kPersonalizedAdsKey = "PersonalizedAds";
/// Version up to which the update notice stays hidden.
inline constexpr const char* kSkipVersionKey = "skipvs";

/// What "World" reads before the map ever showed a world.
inline constexpr int kWorldDefault = 1;
/// What "CurrentLevel" reads before the map ever started a level.
inline constexpr int kCurrentLevelDefault = 1;
/// The stock every attempt starts with (replay, next level, the map's start).
inline constexpr int kStartingBullets = 5;

/// Stars credited to world `world`: "TotalStars" + world.
inline std::string totalStarsKey(int world) {
    return "TotalStars" + std::to_string(world);
}
/// "StarLevel" + a level's label as the map shows it ("7").
inline std::string starLevelKey(const std::string& label) {
    return "StarLevel" + label;
}
/// "Level" + a level button's label: "Level7" for level 7, "LevelBoss1" for a "Boss1" button.
inline std::string levelKey(const std::string& label) {
    return "Level" + label;
}
/// Best stars (0 to 3) of level `level`: "StarLevel" + level.
inline std::string starLevelKey(int level) {
    return starLevelKey(std::to_string(level));
}
/// 1 = level `level` unlocked: "Level" + level.
inline std::string levelKey(int level) {
    return levelKey(std::to_string(level));
}
/// 1 = boss `boss` beaten: "Boss" + boss.
inline std::string bossKey(int boss) {
    return "Boss" + std::to_string(boss);
}
/// The map's unlock flag of boss `boss`'s price box: "LevelBoss" + boss.
inline std::string levelBossKey(int boss) {
    return levelKey("Boss" + std::to_string(boss));
}

}  // namespace wildhop
