#pragma once

// Shared by the PlayerController source files only: the player's numbers.

#include "control/AudioController.h"
#include "platform/Math.h"

namespace wildhop::player_controller {

inline constexpr float kGroundJump = 13;
inline constexpr float kWallJump = 14;
inline constexpr float kWalkSpeed = 5;
inline constexpr float kAutoRunSpeed = 6;
inline constexpr float kBootSpeed = 7;
inline constexpr float kDeathGravity = 3;
inline constexpr Vec3 kAbove{0, 0.5f, 0};  // the blood effect and the muzzle sit half a unit up

inline constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};

inline AudioController* sound() {
    return AudioController::Instance();
}

}  // namespace wildhop::player_controller
