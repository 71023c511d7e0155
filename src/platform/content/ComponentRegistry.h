#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace wildhop {

/// Maps the type names used in content to factories. A renamed type keeps its old name as
/// an alias.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void add() {
        add(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    void add(std::string name, Factory factory);
    void alias(std::string oldName, std::string_view currentName);

    /// A new component with default fields, or null for an unknown name.
    std::unique_ptr<Component> create(std::string_view name) const;
    /// A shared default instance, for type checks and field lists (never attached).
    Component* prototype(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;

private:
    struct Entry {
        std::string name;
        Factory factory;
        std::shared_ptr<Component> prototype;
    };
    const Entry* find(std::string_view name) const;
    std::vector<Entry> entries_;
};

/// Adds the runtime's own parts (transform excepted): bodies, colliders, renderers, audio, UI.
/// The game's registry (src/game/GameComponents.h) starts from these.
void addPlatformComponents(ComponentRegistry& registry);

}  // namespace wildhop
