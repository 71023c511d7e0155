#pragma once

#include <memory>

#include "platform/Fields.h"
#include "platform/Handle.h"

namespace wildhop {

class Engine;
class SceneObject;
class Transform;

/// Declares a component type's content name and its blank-copy factory.
#define WILDHOP_COMPONENT(Type)                                                  \
public:                                                                          \
    static constexpr const char* kTypeName = #Type;                              \
    const char* typeName() const override { return kTypeName; }                  \
    std::unique_ptr<::wildhop::Component> makeBlank() const override {           \
        return std::make_unique<Type>();                                         \
    }                                                                            \
                                                                                 \
private:

/// A part attached to a scene object: transform, body, collider, behaviour, ...
class Component : public Referable {
public:
    static constexpr const char* kTypeName = "Component";
    ~Component() override = default;

    virtual const char* typeName() const = 0;
    /// A new component of the same type with default field values (copies start from it).
    virtual std::unique_ptr<Component> makeBlank() const = 0;
    /// Lists the editor-set fields (see Fields).
    virtual void describe(Fields&) {}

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
    /// Called when the component joins an object (owner set) and before it leaves.
    virtual void attached() {}
    virtual void detaching() {}

    SceneObject* owner_ = nullptr;  // the object that owns this component
    bool destroying_ = false;
};

}  // namespace wildhop
