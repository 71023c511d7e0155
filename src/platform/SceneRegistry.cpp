/*
 * Keeps the list of scenes and looks them up by a linear scan that ignores letter case, so names
 * differing only in case share one entry.
 */
#include "platform/SceneRegistry.h"

#include <cctype>

namespace wildhop {

bool sameSceneName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: a negative char passed to std::tolower is undefined behaviour.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

void SceneRegistry::add(std::string name, SceneBuilder build, SceneCheck check) {
    for (auto& e : entries_) {
        if (sameSceneName(e.name, name)) {
            // The new spelling wins and the position stays: "Town" then "town" leaves one entry,
            // "town".
            e = {std::move(name), std::move(build), std::move(check)};
            return;
        }
    }
    entries_.push_back({std::move(name), std::move(build), std::move(check)});
}

const SceneRegistry::Entry* SceneRegistry::find(std::string_view name) const {
    for (const auto& e : entries_) {
        if (sameSceneName(e.name, name)) {
            // Points into the vector, so a later add() can leave it dangling or change what it
            // shows.
            return &e;
        }
    }
    return nullptr;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        out.push_back(e.name);
    }
    return out;
}

}  // namespace wildhop
