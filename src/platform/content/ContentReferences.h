#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/Fields.h"

namespace wildhop {

/// Resolves a reference id seen from `scope`: the innermost scope that has it wins.
/// An id starting with '/' names an object of the scene itself, whatever the scope.
template <class Map>
auto findScoped(const Map& ids, const std::string& scope, const std::string& id)
    -> decltype(ids.find(id)) {
    if (!id.empty() && id[0] == '/') {
        return ids.find(id.substr(1));
    }
    std::string s = scope;
    for (;;) {
        auto it = ids.find(s + id);
        if (it != ids.end() || s.empty()) {
            return it;
        }
        // Drop the innermost scope segment ("a/b/" -> "a/").
        s.pop_back();
        auto cut = s.rfind('/');
        s = cut == std::string::npos ? std::string() : s.substr(0, cut + 1);
    }
}

/// The one reading of a reference value of content: {"ref": "id"} (an object by scoped id),
/// {"prefab": "Name"} (a template) or null. The checker resolves against object
/// descriptions and the builder against built objects; both go through here, so what the
/// checker accepts is exactly what the builder can link.
///
/// `ids` maps ids to targets (pointers); `prefab(name)` gives a template's root or null;
/// `pick(target, slot, out)` takes from a target what the slot holds (false: it has none).
/// With `sceneIdsUnknown` a "/id" that is not found passes: a prefab checked on its own does
/// not know the scene that will place it.
template <class Ids, class Prefab, class Pick>
bool resolveReference(const nlohmann::json& v, const RefSlot& slot, const std::string& scope,
                      const Ids& ids, Prefab&& prefab, Pick&& pick, HandleId& out,
                      std::string& error, bool sceneIdsUnknown = false) {
    out = {};
    if (v.is_null()) {
        return true;
    }
    auto text = [&](const char* key) -> const std::string* {
        if (!v.is_object() || v.size() != 1) {
            return nullptr;
        }
        auto it = v.find(key);
        return it != v.end() && it->is_string() ? &it->template get_ref<const std::string&>()
                                                : nullptr;
    };
    std::string shown;
    if (const std::string* id = text("ref")) {
        auto it = findScoped(ids, scope, *id);
        if (it == ids.end()) {
            if (sceneIdsUnknown && !id->empty() && (*id)[0] == '/') {
                return true;
            }
            error = "no object with id \"" + *id + "\"";
            return false;
        }
        shown = "object \"" + it->first + "\"";
        if (pick(*it->second, slot, out)) {
            return true;
        }
    } else if (const std::string* name = text("prefab")) {
        auto* root = prefab(*name);
        if (!root) {
            error = "prefab \"" + *name + "\" cannot be used";
            return false;
        }
        shown = "prefab \"" + *name + "\"";
        if (pick(*root, slot, out)) {
            return true;
        }
    } else {
        error = "expected {\"ref\": \"id\"}, {\"prefab\": \"Name\"} or null";
        return false;
    }
    error = shown + " has no " + slot.typeName;
    return false;
}

}  // namespace wildhop
