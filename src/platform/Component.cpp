/*
 * Reaches the transform and engine through the owner, which must be set.
 */
#include "platform/Component.h"

#include "platform/SceneObject.h"

namespace wildhop {

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->engine();
}

}  // namespace wildhop
