#pragma once

#include "platform/Math.h"

namespace wildhop {

class Camera;
struct Screen;

/// The orthographic camera as a mapping between world units and screen pixels. Screen
/// pixels have their origin at the bottom left, as touches do; the visible height is twice
/// the camera's size whatever the aspect, and the width follows the screen.
class CameraView {
public:
    /// `centre` in world units; `halfHeight` is the camera's orthographic size.
    CameraView(Vec2 centre, float halfHeight, int screenWidth, int screenHeight);
    /// The view of `camera` (null: a camera of size 5 at the origin).
    static CameraView of(const Camera* camera, const Screen& screen);

    /// A world point's pixel (origin bottom left).
    Vec2 worldToScreen(Vec2 world) const;
    /// A pixel's world point.
    Vec2 screenToWorld(Vec2 pixel) const;
    /// Screen pixels per world unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// The visible world rectangle: bottom left and top right corners.
    Vec2 worldMin() const { return screenToWorld({0, 0}); }
    Vec2 worldMax() const { return screenToWorld({width_, height_}); }

private:
    Vec2 centre_;
    float width_, height_;
    float pixelsPerUnit_;
};

}  // namespace wildhop
