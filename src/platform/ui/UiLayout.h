#pragma once

#include "platform/Math.h"
#include "platform/ui/UiBox.h"

namespace wildhop {

class UiRect;
struct Screen;

/// UI sizes are authored for this resolution (landscape, 16:9).
constexpr float kUiReferenceWidth = 1920;
constexpr float kUiReferenceHeight = 1080;

/// Reference pixels to screen pixels: the smaller of the two axis ratios, so the whole
/// reference frame fits on any screen. A rectangle that lies inside the reference frame
/// then lies inside every screen, from 4:3 to 20:9; the spare width or height goes into
/// the gaps between anchored groups.
float uiScale(const Screen& screen);

/// The whole screen as a box.
UiBox screenBox(const Screen& screen);

/// Where `rect` lands inside `parent` at `scale` screen pixels per reference pixel.
UiBox layoutRect(const UiRect& rect, const UiBox& parent, float scale);

}  // namespace wildhop
