/*
 * Works out where UI rectangles land on the screen: a scale from reference pixels, the full-screen
 * box that serves as the outermost parent, and a rectangle's box from its parent's.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/UiRect.h"

namespace wildhop {

float uiScale(const Screen& screen) {
    // A 2400 by 1080 screen gives min(1.25, 1) = 1.
    return std::min(static_cast<float>(screen.width) / kUiReferenceWidth,
                    static_cast<float>(screen.height) / kUiReferenceHeight);
}

UiBox screenBox(const Screen& screen) {
    return {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

UiBox layoutRect(const UiRect& rect, const UiBox& parent, float scale) {
    float loX = parent.x + rect.anchorMin.x * parent.w;
    float loY = parent.y + rect.anchorMin.y * parent.h;
    float spanX = (rect.anchorMax.x - rect.anchorMin.x) * parent.w;
    float spanY = (rect.anchorMax.y - rect.anchorMin.y) * parent.h;
    UiBox box;
    // Size adds to the anchor span, so a stretched rectangle can use a negative size as a margin:
    // span 1920, size -40 and scale 1 give 1880.
    box.w = spanX + rect.size.x * scale;
    box.h = spanY + rect.size.y * scale;
    // The pivot sits at the same fraction of the anchor span as of the box, plus the offset.
    box.x = loX + rect.offset.x * scale - rect.pivot.x * rect.size.x * scale;
    box.y = loY + rect.offset.y * scale - rect.pivot.y * rect.size.y * scale;
    return box;
}

}  // namespace wildhop
