/*
 * Builds a two-point line under an owner object and keeps its ends in place. The caller creates
 * the line once, holds on to it, and then calls the follow step repeatedly; that step resolves the
 * handles and passes plain positions to the update. No state is kept here between calls.
 */
#include "mechanisms/DrawnLine.h"

#include "control/Layers.h"
#include "control/Tags.h"
#include "platform/Engine.h"
#include "platform/render/LineRenderer.h"

namespace wildhop {

namespace {

constexpr float kWidth = 0.05f;
constexpr float kAboveObject = 0.2f;

}  // namespace

LineRenderer& DrawnLine::create(SceneObject& owner, Color mat) {
    Engine& engine = owner.engine();
    SceneObject& lineObject = engine.createObject(kLineTag);
    lineObject.setTag(kLineTag);
    lineObject.transform().setParent(&owner.transform(), true);
    LineRenderer& line = lineObject.add<LineRenderer>();
    // The new object already carries the tag, so this pass covers its line too; tagged objects
    // without a line are skipped.
    for (SceneObject* other : engine.findAllWithTag(kLineTag)) {
        if (LineRenderer* drawn = other->get<LineRenderer>()) {
            drawn->sortingLayer = kGroundSortingLayer;
            drawn->sortingOrder = 0;
        }
    }
    line.color = mat;
    // Both points start at the owner, so the line has no length until its first update.
    line.positions.assign(2, owner.transform().position());
    line.width = kWidth;
    line.useWorldSpace = true;
    return line;
}

void DrawnLine::update(LineRenderer& line, Vec3 anchor, Vec3 object) {
    line.setPosition(0, anchor);
    line.setPosition(1, object + Vec3(0, kAboveObject, 0));
}

void DrawnLine::follow(const Ref<LineRenderer>& line, const Ref<SceneObject>& anchor,
                       const Transform& object) {
    if (LineRenderer* drawn = line.get()) {
        const SceneObject* from = anchor.get();
        // Without an anchor the line shrinks to a stub of 0.2 straight up from the object.
        update(*drawn, from ? from->transform().position() : object.position(), object.position());
    }
}

}  // namespace wildhop
