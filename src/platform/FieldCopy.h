#pragma once

#include <unordered_map>

#include "platform/Component.h"

namespace wildhop {

/// Copies every described field of `from` into `to` (same type). References are copied
/// as they are; remap them afterwards.
void copyFields(Component& from, Component& to);

/// Handle rewrites from an original hierarchy to its copy, keyed by the original handle.
using HandleRemap = std::unordered_map<uint64_t, HandleId>;
uint64_t remapKey(HandleId id);

/// Points every reference field of `component` that targets the original hierarchy at the
/// matching object or component of the copy.
void remapReferences(Component& component, const HandleRemap& remap);

}  // namespace wildhop
