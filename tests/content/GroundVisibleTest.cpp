#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "control/GameLevels.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace wildhop {
namespace {

using namespace testing;

// Whether an active sprite of the scene covers the world point.
bool spriteAt(const Engine& e, const AssetCatalog& assets, Vec2 p) {
    for (const SpriteRenderer* r : e.findAll<SpriteRenderer>()) {
        const SpriteInfo* s = assets.sprite(r->sprite);
        if (!s) {
            continue;
        }
        const Vec3 at = r->transform().position();
        const Vec3 scale = r->transform().lossyScale();
        const float w = std::fabs(scale.x) * static_cast<float>(s->w) / s->pixelsPerUnit;
        const float h = std::fabs(scale.y) * static_cast<float>(s->h) / s->pixelsPerUnit;
        const float left = at.x - s->pivotX * w, bottom = at.y - s->pivotY * h;
        if (p.x >= left && p.x <= left + w && p.y >= bottom && p.y <= bottom + h) {
            return true;
        }
    }
    return false;
}

// Solid ground in every numbered level and in the player's sandbox is drawn: along the top of every
// solid box on the ground layer a tile or a sprite shows, so the player never stands on
// nothing. (Test scenes of other parts of the game may keep invisible bumpers.)
TEST(GroundVisible, EverySolidGroundBoxOfEverySceneIsDrawn) {
    AssetCatalog assets;
    ASSERT_TRUE(assets.load(AssetCatalog::defaultFolder())) << assets.error();
    ContentLibrary lib(gameContent(), gameComponents());
    int boxes = 0;
    // The numbered levels ("Level" + N, as the map loads them) and the sandbox.
    std::vector<std::string> scenes{"PlayerSandbox"};
    for (const std::string& name : levelScenes()) {
        if (std::regex_match(name, std::regex("level(boss)?[0-9]+", std::regex::icase))) {
            scenes.push_back(name);
        }
    }
    ASSERT_GE(scenes.size(), 2u);
    for (const std::string& scene : scenes) {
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
            // The solid box follows its object's scale, as the physics builds it (a
            // stretching plank is as wide as its scale makes it).
            const Vec3 scale = o.transform().lossyScale();
            const Vec2 centre = o.transform().position().xy() +
                                Vec2{box->offset().x * scale.x, box->offset().y * scale.y};
            const Vec2 size{box->size().x * std::fabs(scale.x), box->size().y * std::fabs(scale.y)};
            const float y = centre.y + size.y / 2 - 0.25f;
            for (float x = centre.x - size.x / 2 + 0.25f; x < centre.x + size.x / 2; x += 1) {
                EXPECT_TRUE(tileAt(e, x, y) || spriteAt(e, assets, {x, y}))
                    << scene << ": " << o.name() << " is not drawn at (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_GT(boxes, 0);
}

}  // namespace
}  // namespace wildhop
