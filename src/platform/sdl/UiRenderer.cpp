#include "platform/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/SceneObject.h"
#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonLook.h"
#include "platform/ui/Image.h"
#include "platform/ui/PixelText.h"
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

constexpr char kFirstGlyph = ' ';
constexpr char kLastGlyph = '~';
constexpr int kSpaceWidth = 3;  // font pixels; the space has no glyph
constexpr Color kShadow{0.17f, 0.13f, 0.22f, 0.85f};

}  // namespace

UiRenderer::UiRenderer(const SpriteAtlas& atlas, TextCache& text) : atlas_(atlas), text_(text) {
    for (char c = kFirstGlyph; c <= kLastGlyph; ++c) {
        SpriteAtlas::Region r;
        if (atlas_.find("font/c" + std::to_string(static_cast<int>(c)), r)) {
            glyphs_[static_cast<size_t>(c - kFirstGlyph)] = r;
        }
    }
    pixelFont_ = glyphs_['A' - kFirstGlyph].has_value();
}

bool UiRenderer::drawPixelText(const Text& text, const UiBox& box, float scale, int height,
                               Color color, GeometryBatch& batch) const {
    if (!pixelFont_) {
        return false;
    }
    auto glyph = [&](char c) -> const SpriteAtlas::Region* {
        if (c < kFirstGlyph || c > kLastGlyph) {
            return nullptr;
        }
        const auto& g = glyphs_[static_cast<size_t>(c - kFirstGlyph)];
        return g ? &*g : nullptr;
    };
    // The font size is the height of a line of text; a glyph is nine font pixels high.
    const float pixels = static_cast<float>(text.fontSize) * scale;
    const int unit = std::max(1, static_cast<int>(std::lround(pixels / 9.0f)));
    const PixelTextLayout layout = PixelTextLayout::of(
        text.text,
        [&](char c) {
            if (c == ' ') {
                return kSpaceWidth;
            }
            const SpriteAtlas::Region* g = glyph(c);
            return g ? static_cast<int>(std::lround(g->size.x)) : -1;
        },
        static_cast<int>(box.w) / unit);
    const float w = static_cast<float>(layout.width * unit);
    const float h = static_cast<float>(layout.height * unit);
    float x = box.x + (box.w - w) / 2;
    if (text.alignment == "left") {
        x = box.x;
    } else if (text.alignment == "right") {
        x = box.right() - w;
    }
    // Whole pixels, so that every font pixel is the same square on the screen.
    x = std::round(x);
    const float top = std::round(box.y + (box.h + h) / 2);
    // Light ink gets a dark shadow one font pixel down and right, so thin strokes read on
    // the sky as well as on a panel.
    const bool light = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b > 0.5f;
    const Color shadow{kShadow.r, kShadow.g, kShadow.b, kShadow.a * color.a};
    GeometryBatch::Corner corners[4];
    for (int pass = light ? 0 : 1; pass < 2; ++pass) {
        const float offset = pass == 0 ? static_cast<float>(unit) : 0;
        for (const PixelTextLayout::Glyph& g : layout.glyphs) {
            const SpriteAtlas::Region* r = glyph(g.c);
            if (!r || g.c == ' ') {
                continue;
            }
            const float gw = std::round(r->size.x) * static_cast<float>(unit);
            const float gh = std::round(r->size.y) * static_cast<float>(unit);
            const UiBox at{x + static_cast<float>(g.x * unit) + offset,
                           top - static_cast<float>(g.y * unit) - gh - offset, gw, gh};
            boxCorners(at, height, r->uvMin, r->uvMax, corners);
            batch.quad(atlas_.texture(), corners, pass == 0 ? shadow : color);
        }
    }
    return true;
}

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
            const Color ink = onFace ? look.onFace(text->color) : text->color;
            if (drawPixelText(*text, node.box, scale, height, ink, batch)) {
                continue;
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
            batch.quad(line.texture, corners, ink);
        }
    }
}

}  // namespace wildhop
