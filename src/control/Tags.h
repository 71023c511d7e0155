#pragma once

namespace wildhop {

// The tags the game's behaviours tell objects apart by. Content sets the same spellings.

/// The player, normally.
inline constexpr const char* kPlayerTag = "Player";
/// The player while hurt, and after a win.
inline constexpr const char* kBleedTag = "Bleed";
/// The player's shots.
inline constexpr const char* kBulletTag = "Bullet";
/// Level objects that destroy monsters and stop shots.
inline constexpr const char* kHucTag = "Huc";
/// Walls: turn some monsters, stop shots, land hearts, start boss hives.
inline constexpr const char* kWallTag = "wall";
/// Platforms the player rides.
inline constexpr const char* kBridgeTag = "Bridge";
/// Zones that lose the attempt.
inline constexpr const char* kGameOverTag = "Game Over";
/// The chicken's shot.
inline constexpr const char* kChickenBulletTag = "ChickenBullet";
/// Hazards that kill the player on contact.
inline constexpr const char* kRamieTag = "Ramie";
/// Objects that rest on ropes.
inline constexpr const char* kItemTag = "Item";
/// Drawn lines.
inline constexpr const char* kLineTag = "Line";
/// The map's level buttons.
inline constexpr const char* kLevelButtonTag = "LevelButton";

}  // namespace wildhop
