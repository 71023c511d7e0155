#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Transform.h"
#include "platform/physics/BodyLink.h"

namespace wildhop {

class Engine;

/// Where an object lives: in the current scene, in the set kept across scene loads, or
/// outside any scene as a template that is only ever copied.
enum class Residence { Scene, Persistent, Template };

/// An object of the scene: name, tag, layer, active flag, transform and components.
/// Created and destroyed only through the Engine.
class SceneObject final : public Referable {
public:
    static constexpr const char* kTypeName = "SceneObject";
    class Passkey {
        Passkey() = default;
        friend class Engine;
    };
    SceneObject(Passkey, Engine& engine, std::string name, Residence residence, uint64_t sequence);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer, 0 to 31.
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    /// Own flag and every parent's flag (never true for templates).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    Engine& engine() const { return *engine_; }
    Residence residence() const { return residence_; }
    bool isDestroying() const { return destroying_; }
    /// Creation order, used for call order and "first object" searches.
    uint64_t sequence() const { return sequence_; }

    /// First component of type T (not one being removed), or null.
    template <class T>
    T* get() const {
        for (const auto& c : components_) {
            if (!c->isDestroying() && isA<T>(*c)) {
                return static_cast<T*>(c.get());
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (!c->isDestroying() && isA<T>(*c)) {
                out.push_back(static_cast<T*>(c.get()));
            }
        }
        return out;
    }
    /// First T on this object or its descendants, depth first; active ones only unless asked.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && residence_ != Residence::Template) {
            return nullptr;
        }
        if (T* t = get<T>()) {
            return t;
        }
        for (size_t i = 0; i < transform_->childCount(); ++i) {
            if (T* t = transform_->child(i)->object().getInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }

    /// Adds a component; a behaviour on an active object gets its creation call at once.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Engine bookkeeping.
    void poseDirtied();
    void parentChanged();
    BodyLink& bodyLink() { return bodyLink_; }
    const BodyLink& bodyLink() const { return bodyLink_; }

private:
    friend class Engine;
    friend class Scheduler;
    friend class ObjectIndex;

    Engine* engine_;  // the engine that owns this object
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool everActive_ = false;
    bool destroying_ = false;
    bool tornDown_ = false;
    bool indexed_ = false;  // in the engine's name and tag index  // destroyed at the end of this
                            // frame; no longer in the world
    Residence residence_;
    uint64_t sequence_;
    uint32_t routineCount_ = 0;
    uint32_t attachCount_ = 0;  // components ever attached, for their order in the index
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_;  // components_[0]
    BodyLink bodyLink_;
};

}  // namespace wildhop
