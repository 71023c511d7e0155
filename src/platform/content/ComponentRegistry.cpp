/*
 * Keeps a list of named component factories, each paired with one default instance made by that
 * factory. Callers ask by name for a fresh component or for the shared instance, and both go
 * through the same linear search, where the first match wins. A type must be registered before an
 * alias can build on it; addPlatformComponents supplies the runtime's own types.
 */
#include "platform/content/ComponentRegistry.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TileLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonCalls.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiWorldPoint.h"

namespace wildhop {

void ComponentRegistry::add(std::string name, Factory factory) {
    for (auto& e : entries_) {
        if (e.name == name) {
            // Registering a known name replaces its factory and default instance in place. Aliases
            // made earlier keep the old ones, since they hold their own copies.
            e.factory = std::move(factory);
            e.prototype = e.factory();
            return;
        }
    }
    auto proto = std::shared_ptr<Component>(factory());
    entries_.push_back({std::move(name), std::move(factory), std::move(proto)});
}

void ComponentRegistry::alias(std::string oldName, std::string_view currentName) {
    // An unknown current name adds nothing. The new entry is complete before the vector grows, so
    // e is still valid while it is read.
    if (const Entry* e = find(currentName)) {
        entries_.push_back({std::move(oldName), e->factory, e->prototype});
    }
}

const ComponentRegistry::Entry* ComponentRegistry::find(std::string_view name) const {
    for (const auto& e : entries_) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    const Entry* e = find(name);
    return e ? e->factory() : nullptr;
}

Component* ComponentRegistry::prototype(std::string_view name) const {
    const Entry* e = find(name);
    return e ? e->prototype.get() : nullptr;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        out.push_back(e.name);
    }
    return out;
}

void addPlatformComponents(ComponentRegistry& r) {
    r.add<PhysicsBody>();
    r.add<BoxCollider>();
    r.add<CircleCollider>();
    r.add<SpriteRenderer>();
    r.add<TileLayer>();
    r.add<LineRenderer>();
    r.add<ParticleEffect>();
    r.add<Animator>();
    r.add<Camera>();
    r.add<AudioSource>();
    r.add<Button>();
    r.add<ButtonCalls>();
    r.add<Text>();
    r.add<Image>();
    r.add<UiRect>();
    r.add<UiWorldPoint>();
}

}  // namespace wildhop
