/*
 * Bounds frame times at both ends: a 0.5 s stall counts as 0.1 s, and an overlong frame waits 0.
 */
#include "platform/sdl/FramePacer.h"

#include <algorithm>

namespace wildhop {

float FramePacer::frameTime(double elapsedSeconds) {
    return static_cast<float>(std::clamp(elapsedSeconds, 0.0, kMaxFrameTime));
}

double FramePacer::idleTime(double spentSeconds) {
    return std::max(0.0, kMinFrameTime - spentSeconds);
}

}  // namespace wildhop
