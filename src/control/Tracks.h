#pragma once

namespace wildhop {

// Track numbers passed to AudioController::MusicPlay.

/// The menu track (home, map); any other number picks one of the two level tracks.
inline constexpr int kMenuTrack = 13;
/// What a level asks for on start (either level track).
inline constexpr int kLevelTrack = 1;

}  // namespace wildhop
