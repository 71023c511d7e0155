/*
 * Holds a line's points and look as plain data, which describe exposes by name and setPosition
 * fills in by index.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace wildhop {

/// A polyline through world (or local) points.
class LineRenderer final : public Component {
    WILDHOP_COMPONENT(LineRenderer)

public:
    LineRenderer() = default;
    void describe(Fields& f) override {
        f("positions", positions);
        f("width", width);
        f("color", color);
        f("useWorldSpace", useWorldSpace);
        f("sortingLayer", sortingLayer);
        f("sortingOrder", sortingOrder);
    }

    // Grows the list to reach the index: setting 3 on an empty list makes four points, with 0 to 2
    // left at their default until set. Existing points keep their values.
    void setPosition(size_t index, Vec3 p) {
        if (index >= positions.size()) {
            positions.resize(index + 1);
        }
        positions[index] = p;
    }

    std::vector<Vec3> positions;
    float width = 0.05f;
    Color color = Color::white();
    bool useWorldSpace = true;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
};

}  // namespace wildhop
