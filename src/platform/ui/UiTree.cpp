/*
 * Flattens the UI hierarchy into a list of boxes in drawing order and searches that list for
 * touches. collectUi starts a walk at each outermost UiRect, and walk hands the box and the
 * nearest button down to the children. hitButton then needs only the list, while uiBoxOf finds a
 * single box by climbing to the root.
 */
#include "platform/ui/UiTree.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

namespace wildhop {

namespace {

bool hasUiAncestor(const SceneObject& o) {
    for (Transform* p = o.transform().parent(); p; p = p->parent()) {
        if (p->object().get<UiRect>()) {
            return true;
        }
    }
    return false;
}

void walk(SceneObject& o, const UiBox& parentBox, HandleId parentButton, float scale,
          std::vector<UiNode>& out) {
    // Returning here leaves out the whole subtree.
    if (!o.activeInHierarchy() || o.isDestroying()) {
        return;
    }
    // Without a UiRect these pass on to the children unchanged and no node is added.
    UiBox box = parentBox;
    HandleId button = parentButton;
    if (const UiRect* rect = o.get<UiRect>()) {
        box = layoutRect(*rect, parentBox, scale);
        Button* own = o.get<Button>();
        if (own) {
            button = own->handle();
        }
        out.push_back({&o, box, button, own != nullptr || o.get<Image>() != nullptr});
    }
    for (size_t i = 0; i < o.transform().childCount(); ++i) {
        walk(o.transform().child(i)->object(), box, button, scale, out);
    }
}

}  // namespace

std::vector<UiNode> collectUi(const Engine& engine, const Screen& screen) {
    std::vector<UiNode> out;
    float scale = uiScale(screen);
    UiBox whole = screenBox(screen);
    for (UiRect* rect : engine.findAll<UiRect>()) {
        SceneObject& o = rect->object();
        // A nested UiRect is reached from its outermost ancestor; walking from it too would list
        // it twice.
        if (!hasUiAncestor(o)) {
            walk(o, whole, HandleId{}, scale, out);
        }
    }
    return out;
}

UiBox uiBoxOf(const SceneObject& object, const Screen& screen) {
    // Laid out from the outermost rectangle in, as the whole tree is.
    const Transform* parent = object.transform().parent();
    UiBox outer = parent ? uiBoxOf(parent->object(), screen) : screenBox(screen);
    const UiRect* rect = object.get<UiRect>();
    return rect ? layoutRect(*rect, outer, uiScale(screen)) : outer;
}

HandleId hitButton(const std::vector<UiNode>& nodes, Vec2 point) {
    // The test compares before it decrements, so the unsigned index runs from size - 1 down to 0
    // and an empty list ends at once.
    for (size_t i = nodes.size(); i-- > 0;) {
        if (nodes[i].blocksTouches && nodes[i].box.contains(point)) {
            return nodes[i].button;
        }
    }
    return {};
}

}  // namespace wildhop
