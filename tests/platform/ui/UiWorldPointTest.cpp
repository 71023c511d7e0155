#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiWorldPoint.h"

namespace wildhop {
namespace {

TEST(UiWorldPoint, FollowsTheWorldPointUnderItsRectangle) {
    Engine e;  // headless screen: 1920 × 1080
    SceneObject& cam = e.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({10, 2, -10});
    Camera& camera = cam.add<Camera>();
    camera.orthographicSize = 5;  // 108 pixels per unit
    SceneObject& icon = e.createObject("Coin icon");
    auto& rect = icon.add<UiRect>();
    rect.anchorMin = rect.anchorMax = {0, 1};  // top left corner
    rect.pivot = {0, 1};
    rect.size = {100, 100};
    rect.offset = {50, -50};  // centre at pixel (100, 980)
    icon.add<UiWorldPoint>();
    e.runFrame();
    EXPECT_NEAR(icon.transform().position().x, 10 + (100 - 960) / 108.0f, 1e-3f);
    EXPECT_NEAR(icon.transform().position().y, 2 + (980 - 540) / 108.0f, 1e-3f);
    // The camera moves on: so does the point.
    cam.transform().setPosition({20, 2, -10});
    e.runFrame();
    EXPECT_NEAR(icon.transform().position().x, 20 + (100 - 960) / 108.0f, 1e-3f);
}

}  // namespace
}  // namespace wildhop
