#include <gtest/gtest.h>

#include "platform/ui/ButtonLook.h"

namespace wildhop {
namespace {

float luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Enabled, held and switched-off buttons look plainly different, and what sits on a button
// follows it: a held or switched-off button never keeps a bright label, and a label on a
// faded face fades with it.
TEST(ButtonLook, EachStateReadsOnTheFaceAndOnItsLabel) {
    const Color face{0.3f, 0.73f, 0.35f, 1};
    const Color label = Color::white();
    const ButtonLook enabled;
    const ButtonLook held{.held = true};
    const ButtonLook off{.interactable = false};
    EXPECT_TRUE(enabled.face(face) == face);
    EXPECT_TRUE(enabled.onFace(label) == label);
    for (const Color c : {face, label}) {
        EXPECT_LT(luminance(held.face(c)), 0.8f * luminance(c)) << "held is darker";
        EXPECT_LT(luminance(off.face(c)), 0.6f * luminance(c)) << "off is darker still";
        EXPECT_LT(off.face(c).a, c.a) << "and see-through";
        EXPECT_LT(luminance(held.onFace(c)), 0.8f * luminance(c));
        EXPECT_LT(off.onFace(c).a, c.a);
    }
    const ButtonLook faded{.faceAlpha = 0.3f};
    EXPECT_FLOAT_EQ(faded.onFace(label).a, 0.3f) << "a faded face fades its label";
}

}  // namespace
}  // namespace wildhop
