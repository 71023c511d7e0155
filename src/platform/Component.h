#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ComponentType.h"
#include "platform/Fields.h"
#include "platform/Handle.h"

namespace wildhop {

class Engine;
class SceneObject;
class Transform;

/// Declares a component type's content name and its blank-copy factory.
#define WILDHOP_COMPONENT(Type)                                        \
public:                                                                \
    static constexpr const char* kTypeName = #Type;                    \
    const char* typeName() const override {                            \
        return kTypeName;                                              \
    }                                                                  \
    ::wildhop::ComponentTypeId typeId() const override {               \
        return ::wildhop::componentTypeId<Type>();                     \
    }                                                                  \
    std::unique_ptr<::wildhop::Component> makeBlank() const override { \
        return std::make_unique<Type>();                               \
    }                                                                  \
                                                                       \
private:

class Component;

/// The operations a component offers to content (a button's tap calls "GameController.Pause"):
/// named member functions without arguments. Listed once in `describeOperations`.
class Operations {
public:
    /// Looks for `name`; when `self` is set, calls it there.
    Operations(Component* self, std::string_view name) : self_(self), sought_(name) {}
    /// Lists every name.
    Operations() = default;

    template <class T>
    void operator()(const char* name, void (T::*fn)()) {
        names_.emplace_back(name);
        if (!found_ && sought_ == name) {
            found_ = true;
            if (self_) {
                (static_cast<T*>(self_)->*fn)();
            }
        }
    }
    bool found() const { return found_; }
    const std::vector<std::string>& names() const { return names_; }

private:
    Component* self_ = nullptr;
    std::string_view sought_;
    bool found_ = false;
    std::vector<std::string> names_;
};

/// A part attached to a scene object: transform, body, collider, behaviour, ...
class Component : public Referable {
public:
    static constexpr const char* kTypeName = "Component";
    ~Component() override = default;

    virtual const char* typeName() const = 0;
    /// The id of the concrete class (see componentTypeId).
    virtual ComponentTypeId typeId() const = 0;
    /// A Behaviour: gets the engine's calls.
    bool isBehaviour() const { return isBehaviour_; }
    /// A new component of the same type with default field values (copies start from it).
    virtual std::unique_ptr<Component> makeBlank() const = 0;
    /// Lists the editor-set fields (see Fields).
    virtual void describe(Fields&) {}
    /// Lists the operations content may call (see Operations).
    virtual void describeOperations(Operations&) {}
    /// Calls the named operation; false when the component has none of that name.
    bool invoke(std::string_view operation) {
        Operations ops(this, operation);
        describeOperations(ops);
        return ops.found();
    }
    bool hasOperation(std::string_view operation) {
        Operations ops(nullptr, operation);
        describeOperations(ops);
        return ops.found();
    }

    SceneObject& object() const { return *owner_; }
    bool hasOwner() const { return owner_ != nullptr; }
    Transform& transform() const;
    Engine& engine() const;
    /// Marked for removal at the end of the frame.
    bool isDestroying() const { return destroying_; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Engine;
    friend class Behaviour;
    friend class ObjectIndex;
    /// Called when the component joins an object (owner set) and before it leaves.
    virtual void attached() {}
    virtual void detaching() {}

    SceneObject* owner_ = nullptr;  // the object that owns this component
    uint64_t indexKey_ = 0;         // its place in the engine's per-type lists; 0 when not in
    bool destroying_ = false;
    bool isBehaviour_ = false;
};

/// Whether `c` is a T (its class or a class derived from it). Constant time after the first
/// question about the pair of classes.
template <class T>
bool isA(const Component& c) {
    if constexpr (std::is_same_v<T, Component>) {
        return true;
    } else {
        const ComponentTypeId queried = componentTypeId<T>();
        const ComponentTypeId concrete = c.typeId();
        if (queried == concrete) {
            return true;
        }
        const auto& table = detail::componentTypeMatches;
        if (queried < table.size() && concrete < table[queried].size() &&
            table[queried][concrete] >= 0) {
            return table[queried][concrete] != 0;
        }
        const bool matches = dynamic_cast<const T*>(&c) != nullptr;
        detail::rememberTypeMatch(queried, concrete, matches);
        return matches;
    }
}

}  // namespace wildhop
