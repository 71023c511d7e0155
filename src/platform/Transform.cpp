/*
 * Keeps a scene object's local pose as the truth and derives its world pose lazily through the
 * parent chain. Setters write local values and call markDirty, which spreads down to the children;
 * world getters call refresh, which first brings the ancestors up to date and then fills the
 * cache. The whole scheme rests on one rule: a clean transform has only clean ancestors. Code that
 * changes a local value or a parent link must therefore mark the transform dirty or, as the
 * physics path does, update the cache itself.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace wildhop {

void Transform::describe(Fields& f) {
    f("localPosition", localPosition_);
    f("localRotation", localRotation_);
    f("localScale", localScale_);
    // Field writes bypass the setters, so the cached world pose must be rebuilt.
    markDirty();
}

// Recurses towards the root until it meets a clean transform, then computes downwards. With an
// unrotated parent at x = 10 and scale 2, a local x of 3 gives 10 + 2 * 3 = 16.
void Transform::refresh() const {
    if (!dirty_) {
        return;
    }
    if (parent_) {
        parent_->refresh();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vec3::scale(parent_->worldScale_, localScale_);
        worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_.rotate(Vec3::scale(
                                                       parent_->worldScale_, localPosition_));
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
}

void Transform::markDirty() {
    // Comes before the early return below, so the object hears of every write, even when the cache
    // was already stale.
    if (hasOwner()) {
        object().poseDirtied();
    }
    if (dirty_) {
        // A dirty transform's descendants are dirty already (a child only becomes clean by
        // refreshing its parent first), so the walk can stop here.
        return;
    }
    dirty_ = true;
    for (Transform* c : children_) {
        c->markDirty();
    }
}

Vec3 Transform::position() const {
    refresh();
    return worldPosition_;
}

void Transform::setPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    markDirty();
}

void Transform::setLocalPosition(Vec3 local) {
    localPosition_ = local;
    markDirty();
}

Quat Transform::rotation() const {
    refresh();
    return worldRotation_;
}

void Transform::setRotation(Quat world) {
    // World rotation is parent * local, so the local part is the parent's inverse * world. The
    // order matters because quaternion products do not commute.
    localRotation_ = parent_ ? parent_->rotation().inverse() * world : world;
    markDirty();
}

void Transform::setLocalRotation(Quat local) {
    localRotation_ = local;
    markDirty();
}

void Transform::setLocalScale(Vec3 scale) {
    localScale_ = scale;
    markDirty();
}

Vec3 Transform::lossyScale() const {
    refresh();
    return worldScale_;
}

void Transform::translateLocal(Vec3 offset) {
    setPosition(position() + rotation().rotate(offset));
}

void Transform::rotateLocal(Quat q) {
    setLocalRotation(localRotation_ * q);
}

void Transform::turn() {
    rotateLocal(Quat::angleAxis(180.0f, Vec3::up()));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    refresh();
    return worldPosition_ + worldRotation_.rotate(Vec3::scale(worldScale_, local));
}

// Undoes transformPoint in reverse order: subtract the position, unrotate, then divide by the
// scale. An axis with zero world scale has no inverse and yields 0 instead of a division by zero.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    refresh();
    Vec3 rel = worldRotation_.inverse().rotate(world - worldPosition_);
    Vec3 s = worldScale_;
    return {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0};
}

void Transform::detachFromParent() {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    // Refusing itself and its own descendants keeps the hierarchy free of cycles, which would make
    // refresh and isChildOf run without end.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) {
        return;
    }
    // The world pose has to be read while the old parent is still linked, since it is derived
    // through that parent.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (keepWorld) {
        // Scale is divided per axis: a world scale of 6 under a parent of scale 2 becomes a local
        // scale of 3.
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        localScale_ = {ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0,
                       ps.z != 0 ? scale.z / ps.z : 0};
        localRotation_ = parent_ ? parent_->rotation().inverse() * rot : rot;
        dirty_ = false;  // force the walk below to reach the children
        markDirty();
        setPosition(pos);
    } else {
        dirty_ = false;
        markDirty();
    }
    object().parentChanged();
}

// Looks at direct children only; when names repeat, the earliest in child order wins.
Transform* Transform::find(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->object().name() == name) {
            return c;
        }
    }
    return nullptr;
}

// True at any depth below `ancestor`, but false for the transform itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* p = parent_; p; p = p->parent_) {
        if (p == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::setPoseFromPhysics(float x, float y, const Quat* rotation) {
    // Makes the cached z current, as physics supplies only x and y, and leaves this transform
    // clean so the cache can be written directly below.
    refresh();
    Vec3 world{x, y, worldPosition_.z};
    if (parent_) {
        localPosition_ = parent_->inverseTransformPoint(world);
        if (rotation) {
            localRotation_ = parent_->worldRotation_.inverse() * *rotation;
        }
    } else {
        localPosition_ = world;
        if (rotation) {
            localRotation_ = *rotation;
        }
    }
    worldPosition_ = world;
    if (rotation) {
        worldRotation_ = *rotation;
    }
    // The body already holds this pose: children move, this object is not queued.
    for (Transform* c : children_) {
        c->markDirty();
    }
}

}  // namespace wildhop
