#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "control/CameraFollow.h"
#include "control/GameLevels.h"
#include "platform/render/Camera.h"

namespace wildhop {
namespace {

using namespace testing;

// With the camera at each of its bounds, at its widest zoom and on every screen shape from
// 4:3 to 20:9, the view must fall on the level's own tiles: ground and walls at the sides,
// nothing under the ground. The sky above is the camera's colour and may be open.
TEST(LevelFraming, NoScreenShapeShowsSpaceBeyondTheLevel) {
    constexpr float kWidestZoom = 5;
    constexpr float kShake = 0.08f;
    ContentLibrary lib(gameContent(), gameComponents());
    for (const std::string& level : levelScenes()) {
        for (float aspect : {4.0f / 3.0f, 16.0f / 10.0f, 16.0f / 9.0f, 2.0f, 20.0f / 9.0f}) {
            SCOPED_TRACE(level + " at aspect " + std::to_string(aspect));
            Engine e;
            e.screen().width = static_cast<int>(std::lround(1080 * aspect));
            e.screen().height = 1080;
            ASSERT_TRUE(openGameScene(e, lib, level));
            e.runFrame();
            const CameraFollow* follow = e.findFirst<CameraFollow>();
            const Camera* camera = e.findFirst<Camera>();
            ASSERT_TRUE(follow && camera);
            const float size = std::max(camera->orthographicSize, kWidestZoom) + kShake;
            const float halfWidth = size * aspect;
            const float left = follow->minX - halfWidth;
            const float right = follow->maxX + halfWidth;
            const float bottom = follow->minY - size;
            const MapSpan span = mapSpan(e);
            EXPECT_LE(span.left, left) << "space left of the level";
            EXPECT_GE(span.right, right) << "space right of the level";
            EXPECT_LE(span.bottom, bottom) << "space under the level";
            // The outermost columns in view are ground from the view's bottom upwards.
            for (float x : {left + 0.01f, right - 0.01f}) {
                for (float y = bottom + 0.01f; y < bottom + 2; y += 1) {
                    EXPECT_TRUE(tileAt(e, x, y)) << "no ground at (" << x << ", " << y << ")";
                }
            }
        }
    }
}

}  // namespace
}  // namespace wildhop
