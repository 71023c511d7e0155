/*
 * Walks the object tree of each scene and collects a text line for each grid-carrying object whose
 * world position differs from its snapped one. Positions in the descriptions are relative to the
 * parent, so the walk carries the parent's world position, rotation and scale down with it. The
 * snapping itself is the game's own function, which keeps report and play in agreement.
 */
#include "mechanisms/EditorGridReport.h"

#include <cmath>
#include <cstdio>

#include "mechanisms/EditorGrid.h"
#include "platform/content/ContentLibrary.h"

namespace wildhop {

namespace {

constexpr float kTolerance = 1e-4f;  // content positions are written with a few decimals

std::string point(Vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

// `where` is the scene's file: a placed prefab's own file would not say where it stands.
void walk(const std::string& where, const ObjectDescription& o, Vec3 parentPosition,
          Quat parentRotation, Vec3 parentScale, std::vector<std::string>& out) {
    // The local offset is scaled, then rotated, then added: under an unrotated parent at x = 2
    // with scale 2, a child at 0.5 stands at 3.
    const Vec3 world = parentPosition + parentRotation.rotate(Vec3::scale(parentScale, o.position));
    if (const ComponentDescription* grid = o.component(EditorGrid::kTypeName)) {
        // Stands when the field is absent or not a number, and equals the component's own default.
        float cell = 1;
        const auto it = grid->fields.find("cell_size");
        if (it != grid->fields.end() && it->is_number()) {
            cell = it->get<float>();
        }
        const Vec3 snapped = EditorGrid::Snap(world, cell);
        // With a cell of 0.5, x = 1.3 snaps to 1.5 and is reported. A cell of zero or less leaves
        // the point unchanged, so it yields no line. Snapping keeps z, so only x and y are
        // compared.
        if (std::fabs(snapped.x - world.x) > kTolerance ||
            std::fabs(snapped.y - world.y) > kTolerance) {
            char size[32];
            std::snprintf(size, sizeof size, "%g", static_cast<double>(cell));
            out.push_back(where + ": " + o.path + ": EditorGrid.cell_size: off its grid of " +
                          size + ": at " + point(world) + ", snaps to " + point(snapped));
        }
    }
    for (const ObjectDescription& child : o.children) {
        // Children are visited whether or not this object has a grid.
        walk(where, child, world, parentRotation * o.rotation, Vec3::scale(parentScale, o.scale),
             out);
    }
}

}  // namespace

std::vector<std::string> offGridObjects(ContentLibrary& content) {
    std::vector<std::string> out;
    for (const std::string& name : content.sceneNames()) {
        ContentErrors errors;
        if (auto scene = content.describeScene(name, errors)) {
            for (const ObjectDescription& root : scene->roots) {
                // Roots have no parent, so they start from the origin, no rotation and unit scale.
                walk(scene->file, root, Vec3(), Quat::identity(), Vec3::one(), out);
            }
        }
    }
    return out;
}

}  // namespace wildhop
