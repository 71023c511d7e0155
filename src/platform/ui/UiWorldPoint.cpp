#include "platform/ui/UiWorldPoint.h"

#include "platform/Engine.h"
#include "platform/render/CameraView.h"
#include "platform/ui/UiTree.h"

namespace wildhop {

void UiWorldPoint::follow() {
    const Screen& screen = engine().screen();
    for (const UiNode& node : collectUi(engine(), screen)) {
        if (node.object != &object()) {
            continue;
        }
        Vec2 centre{node.box.x + node.box.w * 0.5f, node.box.y + node.box.h * 0.5f};
        Vec2 world = CameraView::of(engine().mainCamera(), screen).screenToWorld(centre);
        Vec3 p = transform().position();
        transform().setPosition({world.x, world.y, p.z});
        return;
    }
}

}  // namespace wildhop
