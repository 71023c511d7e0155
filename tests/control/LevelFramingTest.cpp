#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "control/CameraFollow.h"
#include "control/GameLevels.h"
#include "control/OnScreenControls.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/ui/UiTree.h"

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

namespace wildhop {
namespace {

using namespace testing;

// At the level's start, at the widest and the closest zoom and on every screen shape, the
// on-screen buttons lie below the ground line the player stands on: the player and the
// ground stay in sight.
TEST(LevelFraming, OnScreenButtonsLeaveThePlayerAndTheGroundLineInSight) {
    ContentLibrary lib(gameContent(), gameComponents());
    for (const std::string& level : levelScenes()) {
        for (int width : {1440, 1920, 2160, 2400}) {
            for (float size : {4.2f, 5.0f}) {
                SCOPED_TRACE(level + " at " + std::to_string(width) + "x1080, size " +
                             std::to_string(size));
                Engine e;
                e.screen().width = width;
                e.screen().height = 1080;
                ASSERT_TRUE(openGameScene(e, lib, level));
                e.runFrames(30);  // the player lands, the camera settles at its bounds
                const OnScreenControls* controls = e.findFirst<OnScreenControls>();
                const CameraFollow* follow = e.findFirst<CameraFollow>();
                const PlayerController* player = e.findFirst<PlayerController>();
                ASSERT_TRUE(controls && follow && player);
                const Vec3 camera = follow->transform().position();
                const CameraView view({camera.x, camera.y}, size, width, 1080);
                const float radius = player->object().get<CircleCollider>()->radius();
                const Vec3 at = player->transform().position();
                const Vec2 feet = view.worldToScreen({at.x, at.y - radius});
                const Vec2 head = view.worldToScreen({at.x + radius, at.y + radius});
                const Transform& group = controls->transform();
                ASSERT_GT(group.childCount(), 0u);
                for (size_t i = 0; i < group.childCount(); ++i) {
                    const SceneObject& button = group.child(i)->object();
                    const UiBox box = uiBoxOf(button, e.screen());
                    EXPECT_LT(box.top(), feet.y) << button.name() << " covers the ground line";
                    const bool overPlayer = box.x < head.x && box.right() > 2 * feet.x - head.x &&
                                            box.y < head.y && box.top() > feet.y;
                    EXPECT_FALSE(overPlayer) << button.name() << " covers the player";
                }
            }
        }
    }
}

}  // namespace
}  // namespace wildhop
