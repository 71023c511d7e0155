#include "platform/ui/Button.h"

#include "platform/SceneObject.h"

namespace wildhop {

void Button::run(const std::vector<Handler>& handlers) {
    if (!interactable || !hasOwner() || !object().activeInHierarchy()) {
        return;
    }
    // A handler may add handlers or change the scene; run the ones present now.
    std::vector<Handler> now = handlers;
    for (auto& h : now) {
        if (h) {
            h();
        }
    }
}

}  // namespace wildhop
