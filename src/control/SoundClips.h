#pragma once

#include <cstddef>

namespace wildhop {

// Indexes into the sound service's clip list (AudioController::listAudioClip).
enum SoundClip : size_t {
    kClipLevelMusicA = 0,
    kClipLevelMusicB = 1,
    kClipJump = 2,
    kClipShot = 3,
    kClipKill = 4,
    kClipDeath = 5,
    kClipHurt = 6,
    kClipCoin = 7,
    kClipAmmunition = 8,
    kClipStar = 9,
    kClipBrick = 10,
    kClipQuestion = 11,
    kClipCheckpoint = 12,
    kClipMenuMusic = 13,
    kClipClick = 14,
    kClipWin = 17,
    kClipBossMusic = 18,
    kClipBossRoar = 19,
    // The monsters' own sounds.
    kClipEggShot = 20,
    kClipBananaThrow = 21,
    kClipBeeBuzz = 22,
    kClipRollerRoll = 23,
    kClipFrogLeap = 24,
    kClipAmbushRoar = 25,
};

}  // namespace wildhop
