#pragma once

namespace wildhop {

// Physics layers the game's rules name by number (content/settings.json names them all).

/// The player's layer while it can be hurt.
inline constexpr int kPlayerNormalLayer = 9;
/// The player's layer while hurt, and after the second or third boss's defeat.
inline constexpr int kPlayerHurtLayer = 10;

/// Sorting layers by name, back to front as content/settings.json orders them.
inline constexpr const char* kDefaultSortingLayer = "Default";
inline constexpr const char* kPlayerSortingLayer = "Player";
inline constexpr const char* kGroundSortingLayer = "Ground";
inline constexpr const char* kControlSortingLayer = "Control";

}  // namespace wildhop
