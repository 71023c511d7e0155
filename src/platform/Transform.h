#pragma once

#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace wildhop {

/// Position, rotation and scale of a scene object, relative to its parent. Every object
/// has exactly one, as its first component. World values are cached and recomputed when
/// the object or an ancestor moves.
class Transform final : public Component {
    WILDHOP_COMPONENT(Transform)

public:
    Transform() = default;
    void describe(Fields& f) override;

    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 local);
    Quat rotation() const;
    void setRotation(Quat world);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat local);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale);
    /// World scale: the product of the local scales up the parent chain.
    Vec3 lossyScale() const;

    /// Moves by `offset` expressed in the object's own axes (rotation applied, scale not).
    void translateLocal(Vec3 offset);
    /// Moves by `offset` in world axes.
    void translateWorld(Vec3 offset) { setPosition(position() + offset); }
    /// Rotates by `q` in the object's own frame (rotation = rotation * q).
    void rotateLocal(Quat q);
    /// Half turn about the up axis in the object's own frame: the mirror of facing.
    void turn();

    Vec3 right() const { return rotation().rotate(Vec3::right()); }
    Vec3 up() const { return rotation().rotate(Vec3::up()); }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    /// Re-parents; with `keepWorld` the world pose stays where it is.
    void setParent(Transform* parent, bool keepWorld = true);
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    /// Direct child by object name, or null.
    Transform* find(std::string_view name) const;
    bool isChildOf(const Transform& ancestor) const;

    /// Physics writes a body's pose back without queueing the object for a push.
    void setPoseFromPhysics(float x, float y, const Quat* rotation);

private:
    void markDirty();
    void refresh() const;
    void detachFromParent();

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    Transform* parent_ = nullptr;       // owned by the engine, outlives its children
    std::vector<Transform*> children_;  // owned by the engine
    mutable Vec3 worldPosition_;
    mutable Quat worldRotation_;
    mutable Vec3 worldScale_ = Vec3::one();
    mutable bool dirty_ = true;
};

}  // namespace wildhop
