/*
 * Maps world units to screen pixels and back with one scale for both axes, taken from the screen
 * height. Both directions pivot on the screen's middle, where the camera's position lands, so each
 * undoes the other.
 */
#include "platform/render/CameraView.h"

#include "platform/Engine.h"
#include "platform/render/Camera.h"

namespace wildhop {

namespace {
constexpr float kFallbackSize = 5;
}

// A height of 720 with halfHeight 5 gives 720 / 10 = 72 pixels per unit. A zero, negative or NaN
// halfHeight gives 1 instead of a division by zero.
CameraView::CameraView(Vec2 centre, float halfHeight, int screenWidth, int screenHeight)
    : centre_(centre),
      width_(static_cast<float>(screenWidth)),
      height_(static_cast<float>(screenHeight)),
      pixelsPerUnit_(halfHeight > 0 ? height_ / (2 * halfHeight) : 1) {}

CameraView CameraView::of(const Camera* camera, const Screen& screen) {
    if (!camera) {
        return CameraView({0, 0}, kFallbackSize, screen.width, screen.height);
    }
    return CameraView(camera->transform().position().xy(), camera->orthographicSize, screen.width,
                      screen.height);
}

Vec2 CameraView::worldToScreen(Vec2 world) const {
    return {width_ / 2 + (world.x - centre_.x) * pixelsPerUnit_,
            height_ / 2 + (world.y - centre_.y) * pixelsPerUnit_};
}

Vec2 CameraView::screenToWorld(Vec2 pixel) const {
    return {centre_.x + (pixel.x - width_ / 2) / pixelsPerUnit_,
            centre_.y + (pixel.y - height_ / 2) / pixelsPerUnit_};
}

}  // namespace wildhop
