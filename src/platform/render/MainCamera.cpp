// The main camera: the first active camera tagged "MainCamera", else the first active camera.
// Asked every frame (camera follow, drawing, UI points), so the answer is kept until objects
// switch on or off, change tag or gain or lose components.

#include "platform/Engine.h"
#include "platform/render/Camera.h"

namespace wildhop {

namespace {

constexpr std::string_view kMainCameraTag = "MainCamera";

}  // namespace

Camera* Engine::mainCamera() const {
    if (mainCameraVersion_ == structureVersion_) {
        return mainCamera_.get();
    }
    Camera* chosen = nullptr;
    for (Camera* c : findAll<Camera>()) {
        if (c->object().compareTag(kMainCameraTag)) {
            chosen = c;
            break;
        }
        if (!chosen) {
            chosen = c;
        }
    }
    mainCamera_ = chosen;
    mainCameraVersion_ = structureVersion_;
    return chosen;
}

}  // namespace wildhop
