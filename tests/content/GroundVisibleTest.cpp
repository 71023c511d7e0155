#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "control/GameLevels.h"
#include "platform/physics/Collider.h"

namespace wildhop {
namespace {

using namespace testing;

// Solid ground in any scene is drawn: along the top of every solid box on the ground layer
// a tile shows, so the player never stands on nothing.
TEST(GroundVisible, EverySolidGroundBoxOfEverySceneIsDrawn) {
    ContentLibrary lib(gameContent(), gameComponents());
    int boxes = 0;
    for (const std::string& scene : lib.sceneNames()) {
        Engine e;
        if (!openGameScene(e, lib, scene)) {
            continue;
        }
        const auto& names = lib.settings().layerNames;
        const int ground =
            static_cast<int>(std::find(names.begin(), names.end(), "Ground") - names.begin());
        for (const BoxCollider* box : e.findAll<BoxCollider>()) {
            const SceneObject& o = box->object();
            if (box->isTrigger() || o.layer() != ground) {
                continue;
            }
            ++boxes;
            const Vec2 centre = o.transform().position().xy() + box->offset();
            const Vec2 size = box->size();
            const float y = centre.y + size.y / 2 - 0.25f;
            for (float x = centre.x - size.x / 2 + 0.25f; x < centre.x + size.x / 2; x += 1) {
                EXPECT_TRUE(tileAt(e, x, y))
                    << scene << ": " << o.name() << " is not drawn at (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_GT(boxes, 0);
}

}  // namespace
}  // namespace wildhop
