#pragma once

#include <cstdint>
#include <vector>

// Type ids for component classes, so that lookups by type never cast through the class
// hierarchy on a hot path. Every class asked about (concrete, or a base such as Collider)
// gets a small id on first use. Whether a concrete class is a kind of a queried class is
// worked out once per pair, with the one cast that can tell, and remembered in a table.

namespace wildhop {

using ComponentTypeId = uint32_t;

namespace detail {

ComponentTypeId nextComponentTypeId();

/// Known answers, [queried][concrete]: -1 not yet asked, 0 no, 1 yes.
inline std::vector<std::vector<int8_t>> componentTypeMatches;

void rememberTypeMatch(ComponentTypeId queried, ComponentTypeId concrete, bool matches);

}  // namespace detail

/// The id of a component class (or a base class of components).
template <class T>
ComponentTypeId componentTypeId() {
    static const ComponentTypeId id = detail::nextComponentTypeId();
    return id;
}

}  // namespace wildhop
