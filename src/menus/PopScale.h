#pragma once

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace wildhop {

/// The pop of a menu or a star: five frames up by `step` on the local scale, five back down
/// to where it began. An object destroyed on the way is left alone; an unset one ends at once.
Routine popScale(Ref<SceneObject> obj, Vec3 step);

}  // namespace wildhop
