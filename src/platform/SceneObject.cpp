/*
 * Holds a scene object's own state and reports changes to the engine, which updates indexes,
 * activation and physics. Setters store the new value before notifying, so listeners read the
 * current state and receive the old text separately where they need it.
 */
#include "platform/SceneObject.h"

#include <functional>
#include <utility>

#include "platform/Engine.h"

namespace wildhop {

SceneObject::SceneObject(Passkey, Engine& engine, std::string name, Residence residence,
                         uint64_t sequence)
    : engine_(&engine), name_(std::move(name)), residence_(residence), sequence_(sequence) {
    // The transform is always the first component and gets its owner directly, without the
    // attached() or engine calls that attach() makes.
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->owner_ = this;
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

void SceneObject::setName(std::string name) {
    std::string old = std::exchange(name_, std::move(name));
    engine_->objectRenamed(*this, old);
}

void SceneObject::setTag(std::string tag) {
    std::string old = std::exchange(tag_, std::move(tag));
    engine_->objectRetagged(*this, old);
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31 || layer == layer_) {
        return;
    }
    layer_ = layer;
    engine_->physics().layerChanged(*this);
}

void SceneObject::setActive(bool active) {
    engine_->setObjectActive(*this, active);
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The owner must be set and the component stored before attached() and the engine see it.
    ref.owner_ = this;
    components_.push_back(std::move(component));
    ref.attached();
    engine_->componentAttached(ref);
    return ref;
}

void SceneObject::poseDirtied() {
    // Objects without a body have no pose to push to physics.
    if (bodyLink_.body) {
        engine_->physics().queuePush(*this);
    }
}

void SceneObject::parentChanged() {
    if (Transform* p = transform_->parent()) {
        // A child takes its new parent's residence, except that a template stays a template.
        // Detaching to the root leaves the residence as it was.
        if (residence_ != p->object().residence_ && residence_ != Residence::Template) {
            residence_ = p->object().residence_;
        }
    }
    engine_->refreshActivation(*this);
    // Which body carries a collider decides what it may touch; have contacts checked again.
    std::function<void(SceneObject&)> refilter = [&](SceneObject& o) {
        engine_->physics().layerChanged(o);
        for (size_t i = 0; i < o.transform().childCount(); ++i) {
            refilter(o.transform().child(i)->object());
        }
    };
    // Visits the whole subtree, since descendants' colliders may also have changed body.
    refilter(*this);
}

}  // namespace wildhop
