/*
 * Simulates particles in one flat list: burst appends them with random direction, speed and life,
 * and update ages, moves and removes them. Every random draw advances the same state_, so equal
 * seeds and equal calls give equal particles.
 */
#include "platform/sdl/ParticleField.h"

#include <algorithm>
#include <cmath>

#include "platform/content/AnimationLibrary.h"

namespace wildhop {

namespace {
// A burst larger than this is a content slip; it would only stall the frame.
constexpr int kMaxBurst = 1000;
}  // namespace

// Xorshift can never leave a state of 0, so a zero seed becomes 1.
ParticleField::ParticleField(uint64_t seed) : state_(seed ? seed : 1) {}

float ParticleField::uniform(float lo, float hi) {
    // xorshift64*: small, fast and plenty for sparks.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    uint64_t bits = (state_ * 0x2545F4914F6CDD1DULL) >> 40;  // 24 bits
    // A float holds 24 bits exactly, so unit runs from 0 to just below 1.
    float unit = static_cast<float>(bits) / static_cast<float>(1u << 24);
    return lo + (hi - lo) * unit;
}

void ParticleField::burst(const ParticleEffectDefinition& def, Vec2 at, float gravityY,
                          uint32_t effect) {
    int count = std::clamp(def.burst, 0, kMaxBurst);
    for (int i = 0; i < count; ++i) {
        // Centred on straight up: a spread of 60 gives angles from 60 to 120 degrees.
        float angle = (90 + uniform(-def.spread / 2, def.spread / 2)) * kDegToRad;
        float speed =
            uniform(std::min(def.speed.x, def.speed.y), std::max(def.speed.x, def.speed.y));
        Particle p;
        p.position = at;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The floor keeps life above zero, because colorOf divides by it.
        p.life = std::max(
            0.01f, uniform(std::min(def.life.x, def.life.y), std::max(def.life.x, def.life.y)));
        p.size = def.size;
        p.start = def.color;
        p.end = def.endColor;
        p.gravity = def.gravity * gravityY;
        p.effect = effect;
        particles_.push_back(p);
    }
}

void ParticleField::update(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes first, so the move below already includes this step's gravity.
        p.velocity.y += p.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

Color ParticleField::colorOf(const Particle& p) {
    return Color::lerp(p.start, p.end, p.age / p.life);
}

}  // namespace wildhop
