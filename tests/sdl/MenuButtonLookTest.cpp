// Every button of every level's menus has a drawn face, and its label stands out from that
// face: the contrast of large text at least (3 : 1), measured on the compiled art.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "control/GameLevels.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace wildhop {
namespace {

using namespace testing;

// Undoes the sRGB curve for one channel from 0 to 1; luminance has to be summed from linear light.
float channel(float c) {
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The weights add up to 1, so black gives 0 and white gives 1.
float luminance(Color c) {
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// Taking the larger luminance as the numerator makes the argument order irrelevant. White on black
// gives 1.05 / 0.05 = 21, equal colours give 1.
float contrast(Color a, Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Walks the whole tree below the object, itself included, and goes on below a button too.
void eachButton(const SceneObject& o, const std::function<void(const SceneObject&)>& visit) {
    if (o.get<Button>()) {
        visit(o);
    }
    for (size_t i = 0; i < o.transform().childCount(); ++i) {
        eachButton(o.transform().child(i)->object(), visit);
    }
}

TEST(MenuButtonLook, EveryMenuButtonHasAFaceItsLabelStandsOutFrom) {
    AssetCatalog assets;
    ASSERT_TRUE(assets.load(AssetCatalog::defaultFolder())) << assets.error();
    SurfacePtr loaded(IMG_Load(assets.atlasImage().string().c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    SurfacePtr atlas(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(atlas);
    // Reads the middle pixel of the sprite as a sample of its face. The RGBA32 conversion
    // guarantees four bytes in red, green, blue, alpha order, and pitch is the row length in
    // bytes.
    auto centre = [&](const SpriteInfo& s) {
        const auto* px = static_cast<const Uint8*>(atlas->pixels) + (s.y + s.h / 2) * atlas->pitch +
                         (s.x + s.w / 2) * 4;
        return Color{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
    };
    ContentLibrary lib(gameContent(), gameComponents());
    for (const std::string& level : levelScenes()) {
        Engine e;
        ASSERT_TRUE(openGameScene(e, lib, level));
        const GameController* game = e.findFirst<GameController>();
        ASSERT_NE(game, nullptr);
        int buttons = 0;
        for (const Ref<SceneObject>& menu :
             {game->pauseMenu, game->gameOverMenu, game->winGameMenu, game->continueMenu}) {
            ASSERT_TRUE(menu) << level;
            eachButton(*menu, [&](const SceneObject& button) {
                ++buttons;
                SCOPED_TRACE(level + ": " + menu->name() + "/" + button.name());
                const Image* image = button.get<Image>();
                ASSERT_NE(image, nullptr);
                const SpriteInfo* sprite = assets.sprite(image->sprite);
                ASSERT_NE(sprite, nullptr) << "a drawn face, not a flat box";
                const Color c = centre(*sprite);
                // The image colour tints the sprite, so the two are multiplied: a channel of 0.8
                // under a tint of 0.5 shows as 0.4.
                const Color face{c.r * image->color.r, c.g * image->color.g, c.b * image->color.b,
                                 c.a * image->color.a};
                EXPECT_GT(face.a, 0.9f) << "an enabled face is solid";
                // Labels are looked for among the button's direct children only.
                for (size_t i = 0; i < button.transform().childCount(); ++i) {
                    if (const Text* label = button.transform().child(i)->object().get<Text>()) {
                        EXPECT_GE(contrast(label->color, face), 3.0f) << label->text;
                    }
                }
            });
        }
        // Counted over the four menus together, so a level whose buttons were not found cannot
        // pass unnoticed.
        EXPECT_GE(buttons, 7) << level;
    }
}

}  // namespace
}  // namespace wildhop
