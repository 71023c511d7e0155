/*
 * Moves a bridge back and forth between two points along an arc. Each step adds to a progress
 * value, places the bridge from it, swaps the ends on arrival and picks the next increment from
 * the distance to the nearer end, so the bridge is slowest near the ends.
 */
#include "mechanisms/BridgeControl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"

namespace wildhop {

namespace {

constexpr float kFirstIncre = 0.015f;
constexpr float kBand = 0.25f;  // width in x of each band of the step table
// Progress per step by how far (in bands of 0.25) the bridge is from the nearer end.
constexpr float kIncreByBand[] = {0.003f, 0.0045f, 0.006f, 0.007f, 0.008f, 0.009f,
                                  0.01f,  0.011f,  0.012f, 0.013f, 0.014f};

float increFor(float d) {
    const int last = static_cast<int>(std::size(kIncreByBand)) - 1;
    // A distance of 0.6 gives 2.4 bands, so entry 2, 0.006; from 2.5 upwards the last entry,
    // 0.014, holds.
    const int band = std::clamp(static_cast<int>(std::floor(d / kBand)), 0, last);
    return kIncreByBand[band];
}

}  // namespace

void BridgeControl::describe(Fields& f) {
    f("startPos", startPos);
    f("endPos", endPos);
    f("height", height);
    f("incre", incre);
}

void BridgeControl::onStart() {
    startPoint = startPos ? startPos->position() : transform().position();
    endPoint = endPos ? endPos->position() : transform().position();
    // This value serves the first step only, since each step ends by choosing incre anew.
    if (incre == 0) {
        incre = kFirstIncre;
    }
}

void BridgeControl::onStep() {
    // Progress grows per call and is not scaled by time, so the step rate sets the bridge's speed.
    increment += incre;
    const float t = math::clamp01(increment);
    currentPoint = Vec3::lerp(startPoint, endPoint, t);
    // The sine is 0 at the ends and 1 halfway, so a height of 2 lifts the middle of the path by 2.
    currentPoint.y += height * std::sin(std::numbers::pi_v<float> * t);
    transform().setPosition(currentPoint);
    const Vec3 at = transform().position();
    // Swapping the ends and clearing the progress sends the bridge back over the same arc.
    if (at == endPoint) {
        increment = 0;
        endPoint = startPoint;
        startPoint = at;
    }
    const float d = std::min(std::fabs(at.x - startPoint.x), std::fabs(at.x - endPoint.x));
    incre = increFor(d);
}

}  // namespace wildhop
