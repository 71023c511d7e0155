/*
 * Builds a service prefab into an engine unless the service is already there. Both public calls
 * look for a live instance first and fall back to addFromPrefab, whose short-circuited result also
 * serves as their success value.
 */
#include "game/LongLivedServices.h"

#include <algorithm>

#include "control/AudioController.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "services/AdsManager.h"

namespace wildhop {

namespace {

bool addFromPrefab(Engine& engine, ContentLibrary& content, const char* prefab) {
    auto names = content.prefabNames();
    if (std::find(names.begin(), names.end(), prefab) == names.end()) {
        return true;  // content of its own (a test folder) without the service
    }
    ContentErrors errors;
    SceneDescription services;
    services.name = prefab;
    // Wrapping the prefab's root in a scene description lets it pass the same check and build
    // calls as a scene.
    if (auto root = content.describePrefab(prefab, errors)) {
        services.roots.push_back(std::move(*root));
        content.check(services, errors);
    }
    for (const auto& e : errors) {
        engine.log().write(e.line());
    }
    // Tested before build, so a faulty prefab adds no objects to the engine.
    if (!errors.empty() || services.roots.empty()) {
        return false;
    }
    content.build(engine, services);
    return true;
}

}  // namespace

bool addServicesBeforeScene(Engine& engine, ContentLibrary& content) {
    return AdsManager::Instance() || addFromPrefab(engine, content, "AdsService");
}

bool addServicesAfterScene(Engine& engine, ContentLibrary& content) {
    return engine.findFirst<AudioController>() || addFromPrefab(engine, content, "SoundService");
}

}  // namespace wildhop
