/*
 * Keeps sorted lists of live components by type and of objects by name and tag, updated as the
 * scene changes. An object's indexed_ flag and a component's nonzero indexKey_ record membership,
 * which makes repeated adds and removes harmless.
 */
#include "platform/ObjectIndex.h"

#include "platform/Check.h"
#include "platform/SceneObject.h"

namespace wildhop {

void ObjectIndex::componentAdded(Component& c) {
    SceneObject& o = c.object();
    if (o.residence() == Residence::Template || c.indexKey_ != 0) {
        return;
    }
    // Creation order of the object, then the order the object's components were attached.
    c.indexKey_ = (o.sequence() << 24) | ++o.attachCount_;
    ComponentTypeId type = c.typeId();
    if (byType_.size() <= type) {
        byType_.resize(type + 1);
    }
    byType_[type].insert(c.indexKey_, &c);
}

void ObjectIndex::componentRemoved(Component& c) {
    if (c.indexKey_ == 0) {
        return;
    }
    WILDHOP_CHECK_OR_RETURN(c.typeId() < byType_.size());
    byType_[c.typeId()].erase(c.indexKey_);
    c.indexKey_ = 0;
}

void ObjectIndex::objectAdded(SceneObject& o) {
    if (o.residence() == Residence::Template || o.indexed_) {
        return;
    }
    o.indexed_ = true;
    add(names_, o.name(), o);
    add(tags_, o.tag(), o);
    // The SceneObject constructor installs the transform without attach(), so it is entered here.
    componentAdded(o.transform());
}

void ObjectIndex::objectRemoved(SceneObject& o) {
    // Components carry their own keys, so they are removed even if the object itself was not
    // indexed.
    for (const auto& c : o.components()) {
        componentRemoved(*c);
    }
    if (!o.indexed_) {
        return;
    }
    o.indexed_ = false;
    remove(names_, o.name(), o);
    remove(tags_, o.tag(), o);
}

// The object already holds its new name, so the old one must be passed in to find its list.
void ObjectIndex::nameChanged(SceneObject& o, const std::string& oldName) {
    if (o.indexed_) {
        remove(names_, oldName, o);
        add(names_, o.name(), o);
    }
}

void ObjectIndex::tagChanged(SceneObject& o, const std::string& oldTag) {
    if (o.indexed_) {
        remove(tags_, oldTag, o);
        add(tags_, o.tag(), o);
    }
}

void ObjectIndex::add(ByText& map, const std::string& text, SceneObject& o) {
    auto it = map.find(text);
    if (it == map.end()) {
        it = map.emplace(text, ObjectList{}).first;
    }
    it->second.insert(o.sequence(), &o);
}

void ObjectIndex::remove(ByText& map, const std::string& text, const SceneObject& o) {
    auto it = map.find(text);
    if (it == map.end()) {
        return;
    }
    it->second.erase(o.sequence());
    // Erasing an emptied list invalidates any pointer to it that named() or tagged() returned.
    if (it->second.empty()) {
        map.erase(it);  // names that come and go leave nothing behind
    }
}

}  // namespace wildhop
