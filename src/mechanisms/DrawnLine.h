#pragma once

#include "platform/Handle.h"
#include "platform/Math.h"

namespace wildhop {

class LineRenderer;
class SceneObject;
class Transform;

/// The drawn rope of a hanging or tethered object: a child named and tagged "Line" with a
/// two-point line 0.05 wide in world coordinates, from an anchor to just above the object.
struct DrawnLine {
    /// Makes the line under `owner` in colour `mat`, and puts every line of the scene (this
    /// one and earlier ones) on the "Ground" sorting layer, order 0.
    static LineRenderer& create(SceneObject& owner, Color mat);
    /// Point 0 at `anchor`, point 1 0.2 above `object`.
    static void update(LineRenderer& line, Vec3 anchor, Vec3 object);
    /// The line of one frame: from `anchor` (the object itself when unset) to just above
    /// `object`; an unset line is passed over.
    static void follow(const Ref<LineRenderer>& line, const Ref<SceneObject>& anchor,
                       const Transform& object);
};

}  // namespace wildhop
