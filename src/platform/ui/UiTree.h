#pragma once

#include <vector>

#include "platform/Handle.h"
#include "platform/ui/UiBox.h"

namespace wildhop {

class Engine;
class SceneObject;
struct Screen;

/// One laid-out UI object.
struct UiNode {
    SceneObject* object = nullptr;  // owned by the engine; valid until the scene changes
    UiBox box;
    /// The Button on this object or its nearest UI ancestor that has one (empty if none).
    HandleId button;
    /// Images and buttons catch touches; bare rectangles and labels let them through.
    bool blocksTouches = false;
};

/// Every active UI object (one with a UiRect) laid out for `screen`, in drawing order: roots
/// in creation order, each followed by its children depth first. Objects without a UiRect
/// inside a UI hierarchy are transparent groups.
std::vector<UiNode> collectUi(const Engine& engine, const Screen& screen);

/// The box of one UI object, laid out through its own UI ancestors only (not the whole UI);
/// the screen when neither it nor an ancestor has a UiRect.
UiBox uiBoxOf(const SceneObject& object, const Screen& screen);

/// The button under `point`: the topmost node that blocks touches decides (the last drawn);
/// empty when it has no button or nothing is there.
HandleId hitButton(const std::vector<UiNode>& nodes, Vec2 point);

}  // namespace wildhop
