/*
 * Points an axe away from its pivot and keeps its rope drawn, working from wherever the axe is on
 * each frame. A touch by the unhurt player is passed on as a wound unless the player is undying.
 */
#include "mechanisms/AxeController.h"

#include <cmath>
#include <numbers>

#include "control/Tags.h"
#include "mechanisms/DrawnLine.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr int kKnockRight = 1;

/// The angle in degrees (0 to 180) between `v` and straight down, negative to the left.
float angleFromDown(Vec3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // An axe exactly on its pivot has no direction; returning 0 avoids a division by zero.
    if (length <= 0) {
        return 0;
    }
    // Rounding could push the ratio just past 1, where acos gives NaN. For v = (-3, -4) the length
    // is 5 and the cosine 0.8, so the result is about -36.9 degrees.
    const float cosine = math::clamp(-v.y / length, -1, 1);
    const float degrees = std::acos(cosine) * 180 / std::numbers::pi_v<float>;
    return v.x < 0 ? -degrees : degrees;
}

}  // namespace

void AxeController::describe(Fields& f) {
    f("fixedPoint", fixedPoint);
    f("mat", mat);
    f("posLine", posLine);
}

void AxeController::onStart() {
    player = engine().findFirst<PlayerController>();
}

void AxeController::createLine() {
    lineRenderer = &DrawnLine::create(object(), mat);
}

void AxeController::onFrame() {
    if (const Transform* pivot = fixedPoint.get()) {
        currentVector = transform().position() - pivot->position();
        angle = angleFromDown(currentVector);
        // The rotation is set outright from the position, so no error builds up and any other turn
        // of the axe is overwritten.
        transform().setRotation(Quat::euler(0, 0, angle));
    }
    // The rope is made on the first frame that finds the handle empty; later frames reuse it.
    if (!lineRenderer) {
        createLine();
    }
    DrawnLine::follow(lineRenderer, posLine, transform());
}

void AxeController::onOverlapBegin(Collider& other) {
    PlayerController* p = player.get();
    if (p && other.object().compareTag(kPlayerTag) && !p->IsUnDying()) {
        p->Bleed(kKnockRight);
    }
}

}  // namespace wildhop
