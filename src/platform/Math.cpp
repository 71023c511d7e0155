/*
 * Supplies the vector, quaternion, colour and scalar arithmetic for movement and rotation, holding
 * no state: smoothDamp keeps its velocity in the caller's variable. Vec2 and Vec3 share two
 * templates for normalizing and stepping. Each lerp passes its factor through clamp01, so a blend
 * never runs past its end points. Euler angles are built from three angleAxis turns, and
 * eulerAngles takes that same order apart again.
 */
#include "platform/Math.h"

#include <algorithm>

namespace wildhop {

namespace {

// The vector rules that read the same for two and three components.

template <class V>
V normalizedOf(const V& v) {
    float m = v.magnitude();
    // A length of 1e-5 or less gives the zero vector instead of a division by almost nothing.
    return m > 1e-5f ? v / m : V{};
}

template <class V>
V moveTowardsOf(V current, V target, float maxDelta) {
    V d = target - current;
    float dist = d.magnitude();
    // The zero test matters when maxDelta is negative: equal points would otherwise reach the
    // division below.
    if (dist <= maxDelta || dist == 0.0f) {
        return target;
    }
    return current + d / dist * maxDelta;
}

}  // namespace

Vec2 Vec2::normalized() const {
    return normalizedOf(*this);
}

Vec2 Vec2::lerp(Vec2 a, Vec2 b, float t) {
    t = math::clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vec2 Vec2::moveTowards(Vec2 current, Vec2 target, float maxDelta) {
    return moveTowardsOf(current, target, maxDelta);
}

Vec3 Vec3::normalized() const {
    return normalizedOf(*this);
}

Vec3 Vec3::lerp(Vec3 a, Vec3 b, float t) {
    t = math::clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vec3 Vec3::moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    return moveTowardsOf(current, target, maxDelta);
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    // A quaternion stores the half angle: 90 degrees about y gives (0, 0.7071, 0, 0.7071).
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // Applied about z first, then x, then y.
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) *
           angleAxis(zDeg, Vec3::forward());
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): R = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin returns NaN.
    sinX = math::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // Near straight up or down, the y and z turns share one axis and cannot be told apart. The
    // whole turn goes to y, so euler(90, 30, 10) reads back as (90, 20, 0).
    if (std::fabs(sinX) > 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        ez = 0;
        ey = -ey;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    auto wrap = [](float a) {
        // fmod keeps the sign, so -30 stays -30 here and becomes 330 below.
        a = std::fmod(a, 360.0f);
        return a < 0 ? a + 360.0f : a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

// Holds for unit quaternions only.
Vec3 Quat::rotate(Vec3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vec3 q{x, y, z};
    Vec3 t = Vec3::cross(q, v) * 2.0f;
    return v + t * w + Vec3::cross(q, t);
}

Quat Quat::normalized() const {
    float m = std::sqrt(dot(*this, *this));
    return m > 1e-8f ? Quat{x / m, y / m, z / m, w / m} : identity();
}

Color Color::lerp(Color a, Color b, float t) {
    t = math::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

namespace math {

float clamp(float v, float lo, float hi) {
    // If lo exceeds hi, the result is hi.
    return std::min(std::max(v, lo), hi);
}
float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + sign(target - current) * maxDelta;
}

float pingPong(float t, float length) {
    if (length <= 0) {
        return 0;
    }
    // One full cycle is twice the length. With length 2, t = 3 is on the way back and gives 1; t =
    // -1 wraps to 3 and also gives 1.
    float m = std::fmod(t, length * 2.0f);
    if (m < 0) {
        m += length * 2.0f;
    }
    return length - std::fabs(m - length);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float k = omega * deltaTime;
    // Approximates exp(-k) with a polynomial, so e stays between 0 and 1 for any step that is not
    // negative.
    float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance caps the speed; with the default infinite maxSpeed nothing is cut.
    change = clamp(change, -maxChange, maxChange);
    float goal = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = goal + (change + temp) * e;
    // True when the step reached or passed the real target from either side; snapping there and
    // clearing the velocity prevents oscillation.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

float sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace math
}  // namespace wildhop
