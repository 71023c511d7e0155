// Scenes: loading by name (checked before the current scene is left), background loads,
// and the switch at the end of the frame.

#include "platform/Engine.h"

namespace wildhop {

// ---- scenes -------------------------------------------------------------------------

const SceneRegistry::Entry* Engine::loadable(std::string_view name) {
    const SceneRegistry::Entry* entry = scenes_.find(name);
    if (!entry) {
        log_.write("Unknown scene \"" + std::string(name) + "\"");
        return nullptr;
    }
    if (entry->check) {
        std::vector<std::string> errors = entry->check();
        for (const auto& line : errors) {
            log_.write(line);
        }
        if (!errors.empty()) {
            return nullptr;
        }
    }
    return entry;
}

bool Engine::loadScene(std::string_view name) {
    const SceneRegistry::Entry* entry = loadable(name);
    if (!entry) {
        return false;
    }
    pendingScene_ = entry->name;
    return true;
}

std::shared_ptr<SceneLoad> Engine::loadSceneInBackground(std::string_view name) {
    const SceneRegistry::Entry* entry = loadable(name);
    if (!entry) {
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->name_ = entry->name;
    backgroundLoad_ = load;
    return load;
}

bool Engine::openScene(std::string_view name) {
    const SceneRegistry::Entry* entry = loadable(name);
    if (!entry) {
        return false;
    }
    switchScene(entry->name);
    return true;
}

void Engine::switchScene(const std::string& name) {
    const SceneRegistry::Entry* entry = scenes_.find(name);
    if (!entry) {
        return;
    }
    // A scene change is a moment the player may stop at: what was saved is on disk first.
    prefs_->flush();
    for (auto& o : objects_) {
        // Templates belong to the scene load that built them and go with its scene.
        if (o->residence_ == Residence::Scene || o->residence_ == Residence::Template) {
            o->destroying_ = true;
            anyDestroyed_ = true;
        }
    }
    destroyMarked();
    std::erase_if(startQueue_, [](const Ref<Behaviour>& r) { return !r; });
    sceneName_ = entry->name;
    SceneBuilder build = entry->build;  // the registry may change while it builds
    BuildBatch batch(*this);
    build(*this);
}

}  // namespace wildhop
