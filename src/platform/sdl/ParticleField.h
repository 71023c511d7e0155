#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace wildhop {

struct ParticleEffectDefinition;

/// The live particles of every effect, simulated for drawing only. It has its own seeded
/// generator: particles never draw from the game's random numbers, so a run plays the same
/// with or without a window.
class ParticleField {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float life = 1;
        float size = 0.1f;
        Color start, end;
        float gravity = 0;    // world units per second squared, signed
        uint32_t effect = 0;  // index of the definition in the caller's list
    };

    explicit ParticleField(uint64_t seed = 0x5EED);

    /// Emits one burst of `def` at `at`; `gravityY` is the world's gravity (negative: down).
    void burst(const ParticleEffectDefinition& def, Vec2 at, float gravityY, uint32_t effect = 0);
    /// Moves every particle by `dt` seconds and drops the ones whose life is over.
    void update(float dt);
    /// The live particles, oldest first.
    const std::vector<Particle>& particles() const { return particles_; }
    /// The colour of `p` now: from its start to its end colour over its life.
    static Color colorOf(const Particle& p);
    /// Ends every particle at once.
    void clear() { particles_.clear(); }

private:
    float uniform(float lo, float hi);
    uint64_t state_;
    std::vector<Particle> particles_;
};

}  // namespace wildhop
