#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/SequenceList.h"

namespace wildhop {

class SceneObject;

// The engine's indexes of scene objects, so that finding by type, name or tag never walks the
// scene: the components of every class in their objects' creation order, and the objects of
// every name and tag. Templates are not indexed: they are never found. Lists hold raw
// pointers; the engine removes an entry before its object or component is freed.

class ObjectIndex {
public:
    using ComponentList = SequenceList<Component>;
    using ObjectList = SequenceList<SceneObject>;

    void componentAdded(Component& c);
    void componentRemoved(Component& c);
    void objectAdded(SceneObject& o);
    /// Removes the object and its components.
    void objectRemoved(SceneObject& o);
    void nameChanged(SceneObject& o, const std::string& oldName);
    void tagChanged(SceneObject& o, const std::string& oldTag);

    /// Calls `visit(list)` for the list of every concrete class that is a T.
    template <class T, class F>
    void forEachListOf(F&& visit) const {
        for (const ComponentList& list : byType_) {
            if (list.empty()) {
                continue;
            }
            if (isA<T>(*list.firstItem())) {
                visit(list);
            }
        }
    }
    const ObjectList* named(std::string_view name) const { return find(names_, name); }
    const ObjectList* tagged(std::string_view tag) const { return find(tags_, tag); }

private:
    using ByText = std::map<std::string, ObjectList, std::less<>>;
    static const ObjectList* find(const ByText& map, std::string_view text) {
        auto it = map.find(text);
        return it == map.end() ? nullptr : &it->second;
    }
    static void add(ByText& map, const std::string& text, SceneObject& o);
    static void remove(ByText& map, const std::string& text, const SceneObject& o);

    std::vector<ComponentList> byType_;  // by concrete type id
    ByText names_, tags_;
};

}  // namespace wildhop
