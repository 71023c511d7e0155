/*
 * Checks stepping and normalising of Vec2 and Vec3, running one table of steps through Vec3 and,
 * where both ends have z = 0, through Vec2 as well, so that a single expected value holds both
 * types to the same result.
 */
#include <gtest/gtest.h>

#include "platform/Math.h"

namespace wildhop {
namespace {

// Two and three components follow one rule: a step towards a target never overshoots it,
// and a vector too short to have a direction normalises to zero.
struct TowardsCase {
    const char* name;
    Vec3 from;
    Vec3 to;
    float maxDelta;
    Vec3 expected;
};

TEST(VectorRules, MoveTowardsStepsByAtMostMaxDeltaInTwoAndThreeComponents) {
    // The diagonal case runs from (1, 1) to (4, 5), a distance of 5, so a step of 2.5 must stop
    // halfway at (2.5, 3). "already there" has distance and step both 0; a division by that
    // distance would give NaN, which fails EXPECT_NEAR.
    const TowardsCase cases[] = {
        {"one step of two", {0, 0, 0}, {4, 0, 0}, 2, {2, 0, 0}},
        {"diagonal", {1, 1, 0}, {4, 5, 0}, 2.5f, {2.5f, 3, 0}},
        {"reaches at once", {0, 0, 0}, {1, 1, 0}, 5, {1, 1, 0}},
        {"exactly maxDelta away", {0, 0, 0}, {0, 3, 0}, 3, {0, 3, 0}},
        {"already there", {2, 2, 0}, {2, 2, 0}, 0, {2, 2, 0}},
        {"in depth", {0, 0, 0}, {0, 0, 10}, 4, {0, 0, 4}},
    };
    for (const TowardsCase& c : cases) {
        const Vec3 got = Vec3::moveTowards(c.from, c.to, c.maxDelta);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.name;
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f) << c.name;
        if (c.from.z == 0 && c.to.z == 0) {
            const Vec2 flat = Vec2::moveTowards({c.from.x, c.from.y}, {c.to.x, c.to.y}, c.maxDelta);
            EXPECT_NEAR(flat.x, c.expected.x, 1e-5f) << c.name;
            EXPECT_NEAR(flat.y, c.expected.y, 1e-5f) << c.name;
        }
    }
}

TEST(VectorRules, NormalizedHasLengthOneOrIsZeroWhenTooShort) {
    EXPECT_NEAR(Vec2(3, 4).normalized().x, 0.6f, 1e-6f);
    EXPECT_NEAR(Vec2(3, 4).normalized().y, 0.8f, 1e-6f);
    EXPECT_NEAR(Vec3(0, 3, 4).normalized().z, 0.8f, 1e-6f);
    EXPECT_NEAR(Vec3(2, 3, 6).normalized().magnitude(), 1, 1e-6f);
    // The length is small but not 0, so the exact comparison shows that short vectors are cut to
    // zero, not scaled up.
    EXPECT_EQ(Vec2(1e-6f, 0).normalized().x, 0);
    EXPECT_EQ(Vec3(0, 0, 1e-6f).normalized().z, 0);
}

}  // namespace
}  // namespace wildhop
