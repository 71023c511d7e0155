#include "platform/sdl/UiRenderer.h"

#include <cmath>

#include "platform/SceneObject.h"
#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonLook.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTouchInput.h"

namespace wildhop {

namespace {
constexpr float kMaxTextPixels = 4096;  // taller letters come from a layout gone wrong
}  // namespace

namespace {

// A box in UI pixels (origin bottom left) as SDL corners (origin top left).
void boxCorners(const UiBox& b, int height, Vec2 uvMin, Vec2 uvMax,
                GeometryBatch::Corner (&out)[4]) {
    float h = static_cast<float>(height);
    out[0] = {{b.x, h - b.y}, {uvMin.x, uvMax.y}};
    out[1] = {{b.right(), h - b.y}, {uvMax.x, uvMax.y}};
    out[2] = {{b.right(), h - b.top()}, {uvMax.x, uvMin.y}};
    out[3] = {{b.x, h - b.top()}, {uvMin.x, uvMin.y}};
}

}  // namespace

void UiRenderer::draw(const std::vector<UiNode>& nodes, float scale, int height,
                      GeometryBatch& batch, const UiTouchInput* touches) {
    GeometryBatch::Corner corners[4];
    for (const UiNode& node : nodes) {
        const SceneObject& o = *node.object;
        // The button this object belongs to, if any: its state shades its own face and, when
        // it has one, what is drawn on that face. A button drawn by its children alone (a
        // map tile) shows its state through its own art.
        const auto* button = static_cast<const Button*>(HandleTable::resolve(node.button));
        const Image* face = button ? button->object().get<Image>() : nullptr;
        ButtonLook look;
        if (button) {
            look.interactable = button->interactable;
            look.held = touches && touches->isHeld(button->handle());
            look.faceAlpha = face ? face->color.a : 1;
        }
        const bool isFace = button && &button->object() == &o;
        const bool onFace = face && !isFace;
        if (const Image* image = o.get<Image>()) {
            Color color = image->color;
            if (isFace) {
                color = look.face(color);
            } else if (onFace) {
                color = look.onFace(color);
            }
            SpriteAtlas::Region r;
            bool textured = !image->sprite.empty() && atlas_.find(image->sprite, r);
            boxCorners(node.box, height, textured ? r.uvMin : Vec2(0, 0),
                       textured ? r.uvMax : Vec2(1, 1), corners);
            batch.quad(textured ? atlas_.texture() : nullptr, corners, color);
        }
        if (const Text* text = o.get<Text>()) {
            float size = text->fontSize * scale;
            if (!(size > 0 && size < kMaxTextPixels) || !(node.box.w >= 0 && node.box.w < 1e6f)) {
                continue;  // a label that cannot be placed or sized is not drawn
            }
            int px = static_cast<int>(std::lround(size));
            TextCache::Line line =
                text_.get(text->text, px, static_cast<int>(std::ceil(node.box.w)));
            if (!line.texture) {
                continue;
            }
            UiBox b = node.box;
            float x = b.x + (b.w - line.width) / 2;
            if (text->alignment == "left") {
                x = b.x;
            } else if (text->alignment == "right") {
                x = b.right() - line.width;
            }
            UiBox at{std::round(x), std::round(b.y + (b.h - line.height) / 2),
                     static_cast<float>(line.width), static_cast<float>(line.height)};
            boxCorners(at, height, {0, 0}, {1, 1}, corners);
            batch.quad(line.texture, corners, onFace ? look.onFace(text->color) : text->color);
        }
    }
}

}  // namespace wildhop
