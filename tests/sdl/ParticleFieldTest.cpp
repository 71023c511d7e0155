/*
 * Checks the particles of a burst from launch to expiry: their number, speed, direction, fall,
 * fading and removal, and that the seed alone decides the random part. A burst creates the
 * particles, and update then moves and ages them.
 */
#include <gtest/gtest.h>

#include "platform/content/AnimationLibrary.h"
#include "platform/sdl/ParticleField.h"

namespace wildhop {
namespace {

ParticleEffectDefinition sparks() {
    ParticleEffectDefinition d;
    d.burst = 12;
    d.speed = {2, 4};
    d.life = {0.5f, 1.0f};
    d.gravity = 1;
    d.spread = 90;
    d.color = {1, 1, 0, 1};
    d.endColor = {1, 0, 0, 0};
    return d;
}

TEST(ParticleField, ABurstRisesWithinItsSpreadFallsAndFades) {
    ParticleField field;
    field.burst(sparks(), {3, 1}, -9.81f);
    ASSERT_EQ(field.particles().size(), 12u);
    // A spread of 90 degrees means 45 to each side of straight up, where both velocity parts are
    // equal.
    for (const auto& p : field.particles()) {
        float speed = p.velocity.magnitude();
        EXPECT_GE(speed, 2 - 1e-4f);
        EXPECT_LE(speed, 4 + 1e-4f);
        // 90 degrees around straight up: never more sideways than upwards.
        EXPECT_GE(p.velocity.y, std::abs(p.velocity.x) - 1e-4f);
    }
    float vy = field.particles()[0].velocity.y;
    field.update(0.25f);
    EXPECT_NEAR(field.particles()[0].velocity.y, vy - 9.81f * 0.25f, 1e-4f);
    Color c = ParticleField::colorOf(field.particles()[0]);
    EXPECT_LT(c.g, 1);
    EXPECT_LT(c.a, 1);
    // The total is now 1.05 s, while no spark lives longer than 1 s.
    field.update(0.8f);  // past the longest life
    EXPECT_TRUE(field.particles().empty());
}

TEST(ParticleField, TheSameSeedGivesTheSameSparks) {
    // Equal seeds must repeat a burst exactly; the third field shows that the seed matters.
    ParticleField a(42), b(42), c(43);
    a.burst(sparks(), {0, 0}, -9.81f);
    b.burst(sparks(), {0, 0}, -9.81f);
    c.burst(sparks(), {0, 0}, -9.81f);
    EXPECT_EQ(a.particles()[5].velocity, b.particles()[5].velocity);
    EXPECT_FALSE(a.particles()[5].velocity == c.particles()[5].velocity);
}

}  // namespace
}  // namespace wildhop
