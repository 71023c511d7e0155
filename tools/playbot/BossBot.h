#pragma once

#include <cstdint>
#include <string>

namespace wildhop {

class ContentLibrary;

/// Plays a boss level with a simple fighter that reacts to what it sees (it fetches the
/// ammunition drops on its perch, shoots when the boss is in line and would still be
/// vulnerable when the shot arrives, and jumps at bees that come close), and writes the keys
/// it pressed in the runner's input format. The run is exactly repeatable, so the recording
/// replays the same fight. Returns 0 when the boss was beaten and the level won.
int runBossBot(ContentLibrary& content, const std::string& scene, uint64_t seed,
               const std::string& out);

}  // namespace wildhop
