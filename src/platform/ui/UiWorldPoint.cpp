/*
 * Converts the centre of the object's screen box through the main camera into world coordinates
 * and moves the transform there, at the start and on each frame.
 */
#include "platform/ui/UiWorldPoint.h"

#include "platform/Engine.h"
#include "platform/render/CameraView.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTree.h"

namespace wildhop {

void UiWorldPoint::follow() {
    if (!object().get<UiRect>()) {
        return;  // not laid out on the screen
    }
    const Screen& screen = engine().screen();
    const UiBox box = uiBoxOf(object(), screen);
    Vec2 centre{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
    Vec2 world = CameraView::of(engine().mainCamera(), screen).screenToWorld(centre);
    // Only x and y follow the screen; the depth is kept.
    Vec3 p = transform().position();
    transform().setPosition({world.x, world.y, p.z});
}

}  // namespace wildhop
