// Describing content: reading scene, prefab and map files into object descriptions, with
// prefab instances expanded and overrides merged. Checking is in ContentCheck.cpp.

#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/content/ContentFile.h"
#include "platform/content/JsonFields.h"
#include "platform/content/TiledMap.h"

namespace wildhop {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// These endings are cut off by namesIn() and put back by fileOf(), so elsewhere a prefab or scene
// goes by its bare name.
const char* const kPrefabSuffix = ".prefab.json";
const char* const kSceneSuffix = ".scene.json";

// Subfolders are searched too but do not become part of the name: enemies/slime.prefab.json is
// listed as "slime". The result is sorted because a directory iterator promises no order. A folder
// that does not exist gives an empty list, and a file named just like the suffix is passed over.
std::vector<std::string> namesIn(const fs::path& dir, const std::string& suffix) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return out;
    }
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
        std::string file = entry.path().filename().string();
        if (entry.is_regular_file() && file.size() > suffix.size() &&
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.push_back(file.substr(0, file.size() - suffix.size()));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Moves a whole tree into an instance's scope. Prefabs are described with local ids, so nesting
// builds up from the inside out: "muzzle" in a prefab placed as "gun" becomes "gun/muzzle", and
// placing the outer prefab as "tank1" makes it "tank1/gun/muzzle". An empty id stays empty, so an
// object without one does not gain one here, but its scope is still prefixed.
void prefixIds(ObjectDescription& o, const std::string& prefix) {
    if (!o.id.empty()) {
        o.id = prefix + o.id;
    }
    for (auto& alias : o.aliases) {
        alias = prefix + alias;
    }
    o.scope = prefix + o.scope;
    for (auto& c : o.children) {
        prefixIds(c, prefix);
    }
}

size_t objectCount(const ObjectDescription& o) {
    size_t n = 1;
    for (const auto& c : o.children) {
        n += objectCount(c);
    }
    return n;
}

// Paths are built from names, so they have to be rebuilt from the top down once a tree gets a new
// parent or a renamed object.
void repath(ObjectDescription& o, const std::string& parentPath) {
    o.path = parentPath.empty() ? o.name : parentPath + "/" + o.name;
    for (auto& c : o.children) {
        repath(c, o.path);
    }
}

// Walks down by name, as in "arm/hand". Empty parts are skipped, so "" gives the root itself and a
// trailing slash does no harm. Among siblings with the same name the first is taken. The pointer
// leads into a children vector, so it holds only while that vector is not changed.
ObjectDescription* childByPath(ObjectDescription& root, const std::string& path) {
    ObjectDescription* at = &root;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string part =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty()) {
            auto it = std::find_if(at->children.begin(), at->children.end(),
                                   [&](const ObjectDescription& c) { return c.name == part; });
            if (it == at->children.end()) {
                return nullptr;
            }
            at = &*it;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return at;
}

/// Applies the plain object keys shared by objects, instances and overrides.
bool readObjectKeys(const json& j, const std::string& key, ObjectDescription& o,
                    const std::string& file, const std::vector<std::string>& layerNames,
                    ContentErrors& errors) {
    const json& v = j.at(key);
    // Returns true even though the value is bad: the result only says that the key was recognised,
    // which keeps callers from also reporting it as unknown. A bad value therefore shows up in the
    // error list alone, which is why describePrefab() and describeScene() compare error counts.
    auto bad = [&](const std::string& what) {
        errors.push_back({file, o.path.empty() ? "-" : o.path, key, what});
        return true;
    };
    if (key == "name") {
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
            return bad("expected a non-empty text");
        }
        o.name = v.get<std::string>();
    } else if (key == "tag") {
        if (!v.is_string()) {
            return bad("expected a text");
        }
        o.tag = v.get<std::string>();
    } else if (key == "layer") {
        if (!readLayer(v, &layerNames, o.layer)) {
            return bad("unknown layer " + v.dump());
        }
    } else if (key == "active") {
        if (!v.is_boolean()) {
            return bad("expected true or false");
        }
        o.active = v.get<bool>();
    } else if (key == "position") {
        if (!readVec(v, o.position, true)) {
            return bad(vectorProblem(v, "expected [x, y] or [x, y, z]"));
        }
    } else if (key == "rotation") {
        // The angles go through a temporary, so a bad value leaves the rotation that the object
        // already had, for example from its prefab.
        Vec3 e;
        if (!readVec(v, e, false)) {
            return bad(vectorProblem(v, "expected rotation angles [x, y, z] in degrees"));
        }
        o.rotation = Quat::euler(e.x, e.y, e.z);
    } else if (key == "scale") {
        Vec3 s{1, 1, 1};
        if (!readVec(v, s, true)) {
            return bad(vectorProblem(v, "expected [x, y] or [x, y, z]"));
        }
        // A flat scale must not flatten or stretch depth: [2, 3] ends up as (2, 3, 1).
        if (v.size() == 2) {
            s.z = 1;
        }
        o.scale = s;
    } else {
        // Not one of the shared keys; the caller decides whether it is valid where it stands.
        return false;
    }
    return true;
}

/// Merges field overrides {"Type": {"field": value}} into an object's components.
void mergeFields(const json& fields, ObjectDescription& o, const std::string& file,
                 ContentErrors& errors) {
    // Overrides can only change components the object already has; they never add one. Each
    // problem skips just its own entry, so the rest are still merged and reported.
    if (!fields.is_object()) {
        errors.push_back({file, o.path, "fields", "expected {\"Type\": {\"field\": value}}"});
        return;
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        ComponentDescription* c = o.component(it.key());
        if (!c) {
            errors.push_back(
                {file, o.path, it.key(), "the object has no " + it.key() + " to change"});
            continue;
        }
        if (!it.value().is_object()) {
            errors.push_back({file, o.path, it.key(), "expected {\"field\": value}"});
            continue;
        }
        for (auto f = it.value().begin(); f != it.value().end(); ++f) {
            // The value is replaced whole, not merged more deeply: overriding a field that holds
            // an object or a list drops the parts the override does not repeat.
            c->fields[f.key()] = f.value();
        }
        // From here on the component names the overriding file as its source, even though its
        // other fields may come from the prefab.
        c->file = file;
    }
}

}  // namespace

// Bad settings do not stop construction; their errors are kept in settingsErrors_. The path is
// built from folder_ because the parameter has already been moved from. The settings have to be
// loaded before any object is read, since layer names are looked up in them.
ContentLibrary::ContentLibrary(fs::path folder, const ComponentRegistry& registry)
    : folder_(std::move(folder)), registry_(registry) {
    settings_ = ContentSettings::load((folder_ / "settings.json").string(), settingsErrors_);
}

std::vector<std::string> ContentLibrary::sceneNames() const {
    return namesIn(folder_ / "scenes", kSceneSuffix);
}

std::vector<std::string> ContentLibrary::prefabNames() const {
    return namesIn(folder_ / "prefabs", kPrefabSuffix);
}

// Gives the name used in error messages: relative to the content folder with forward slashes on
// every platform, or the full path when no relative one can be made.
std::string ContentLibrary::shown(const fs::path& p) const {
    std::error_code ec;
    fs::path rel = fs::relative(p, folder_, ec);
    return ec || rel.empty() ? p.string() : rel.generic_string();
}

// The name must be a bare file name: separators, "." and ".." are refused, so content cannot name
// a path of its own. The search covers subfolders and stops at the first match, so names should be
// unique across the whole of dir.
std::optional<fs::path> ContentLibrary::fileOf(const std::string& dir, const std::string& name,
                                               const std::string& suffix) const {
    std::error_code ec;
    fs::path base = folder_ / dir;
    if (!fs::is_directory(base, ec) || name.empty() || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name == "." || name == "..") {
        return std::nullopt;
    }
    for (const auto& entry : fs::recursive_directory_iterator(base, ec)) {
        if (entry.is_regular_file() && entry.path().filename().string() == name + suffix) {
            return entry.path();
        }
    }
    return std::nullopt;
}

// Fills out from one JSON object and recurses into its children; an object with a "prefab" key
// goes to expandPrefab() instead. False means that this object or one below it was rejected. True
// does not mean error-free, because bad values of the shared keys are only added to errors.
// Reading goes on after most problems so that one pass reports as many as possible.
bool ContentLibrary::readObject(const json& j, const std::string& file,
                                const std::string& parentPath, const std::string& scope,
                                ObjectDescription& out, ContentErrors& errors) {
    if (!j.is_object()) {
        errors.push_back({file, parentPath.empty() ? "-" : parentPath, "-", "expected an object"});
        return false;
    }
    if (++describedObjects_ > kMaxObjectsPerScene) {
        // Only the first object past the limit is reported; the ones after it fail silently
        // instead of flooding the list.
        if (describedObjects_ == kMaxObjectsPerScene + 1) {
            errors.push_back({file, parentPath.empty() ? "-" : parentPath, "-",
                              "too many objects (more than " + std::to_string(kMaxObjectsPerScene) +
                                  " in one scene)"});
        }
        return false;
    }
    if (auto p = j.find("prefab"); p != j.end()) {
        if (!p->is_string()) {
            errors.push_back({file, parentPath.empty() ? "-" : parentPath, "prefab",
                              "expected the name of a prefab"});
            return false;
        }
        return expandPrefab(p->get<std::string>(), j, file, parentPath, scope, out, errors);
    }
    out.file = file;
    out.scope = scope;
    out.name = "Object";
    // The name is read ahead of the loop because the path depends on it, and nlohmann's json
    // visits keys in alphabetical order: "children" comes before "name". Without this, children
    // would get paths under "Object".
    if (auto n = j.find("name"); n != j.end() && n->is_string()) {
        out.name = n->get<std::string>();
    }
    out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (readObjectKeys(j, key, out, file, settings_.layerNames, errors)) {
            continue;
        }
        if (key == "id") {
            // A slash separates scope from id, so an id containing one could be mistaken for an
            // object inside an instance.
            if (!it->is_string() || it->get_ref<const std::string&>().empty() ||
                it->get_ref<const std::string&>().find('/') != std::string::npos) {
                errors.push_back({file, out.path, key, "expected a text without '/'"});
                ok = false;
                continue;
            }
            out.id = scope + it->get<std::string>();
        } else if (key == "components") {
            if (!it->is_array()) {
                errors.push_back({file, out.path, key, "expected a list of components"});
                ok = false;
                continue;
            }
            for (const auto& c : *it) {
                auto type = c.is_object() ? c.find("type") : c.end();
                if (!c.is_object() || type == c.end() || !type->is_string()) {
                    errors.push_back({file, out.path, key, "each component needs a \"type\""});
                    ok = false;
                    continue;
                }
                ComponentDescription cd;
                cd.type = type->get<std::string>();
                cd.fields = c;
                // The type is held separately, so what stays in fields is just the component's own
                // values.
                cd.fields.erase("type");
                cd.file = file;
                out.components.push_back(std::move(cd));
            }
        } else if (key == "children") {
            if (!it->is_array()) {
                errors.push_back({file, out.path, key, "expected a list of objects"});
                ok = false;
                continue;
            }
            for (const auto& c : *it) {
                ObjectDescription child;
                // Children get the same scope as their parent: ids belong to the file or instance,
                // not to the place in the tree. A rejected child makes its parent fail too, but
                // its siblings are still read.
                if (readObject(c, file, out.path, scope, child, errors)) {
                    out.children.push_back(std::move(child));
                } else {
                    ok = false;
                }
            }
        } else {
            errors.push_back({file, out.path, key, "unknown key of an object"});
            ok = false;
        }
    }
    return ok;
}

std::optional<ObjectDescription> ContentLibrary::describePrefab(const std::string& name,
                                                                ContentErrors& errors) {
    // Each prefab file is read once and its tree cached here, with callers given copies that they
    // can change freely. Failures are cached as well: a later request returns nothing and adds no
    // error, and expandPrefab() then reports the placement that needed it.
    PrefabEntry& entry = prefabs_[name];
    if (entry.loaded) {
        if (!entry.ok) {
            return std::nullopt;
        }
        return entry.root;
    }
    auto path = fileOf("prefabs", name, kPrefabSuffix);
    if (!path) {
        // Removes the entry that the lookup above created, so a missing prefab is not remembered
        // and every request for it reports the missing file.
        prefabs_.erase(name);
        errors.push_back({"prefabs/" + name + kPrefabSuffix, "-", "-", "no such prefab"});
        return std::nullopt;
    }
    std::string file = shown(*path);
    auto doc = readJsonFile(path->string(), file, errors);
    if (!doc) {
        prefabs_[name] = {true, false, {}};
        return std::nullopt;
    }
    json root = *doc;
    // An unnamed root takes the prefab's name. When the root is itself an instance of another
    // prefab, the added key works as a name override, so the variant carries its own name and not
    // that of its base.
    if (root.is_object() && !root.contains("name")) {
        root["name"] = name;
    }
    // The name stays on the stack while its objects are read, so a nested placement of the same
    // prefab is recognised as a cycle.
    prefabStack_.push_back(name);
    ObjectDescription o;
    size_t before = errors.size();
    // Empty parent path and scope keep the cached tree neutral; expandPrefab() adds the real ones
    // for each placement. The error count is compared as well because readObject() can return true
    // after a bad value.
    bool ok = readObject(root, file, "", "", o, errors) && errors.size() == before;
    prefabStack_.pop_back();
    PrefabEntry& done = prefabs_[name];
    done = {true, ok, std::move(o)};
    if (!ok) {
        return std::nullopt;
    }
    return done.root;
}

// Turns a placement into a full object tree in a fixed order: take a copy of the prefab, move its
// ids into the instance's scope, apply the instance's own keys over it, and rebuild the paths
// last.
bool ContentLibrary::expandPrefab(const std::string& name, const json& instance,
                                  const std::string& file, const std::string& parentPath,
                                  const std::string& scope, ObjectDescription& out,
                                  ContentErrors& errors) {
    std::string where = parentPath.empty() ? name : parentPath + "/" + name;
    // This has to come before describePrefab(), which marks an entry as loaded only when it is
    // finished and would otherwise recurse without end. If a places b and b places a, the message
    // reads "a -> b -> a".
    if (std::find(prefabStack_.begin(), prefabStack_.end(), name) != prefabStack_.end()) {
        std::string cycle;
        for (const auto& p : prefabStack_) {
            cycle += p + " -> ";
        }
        errors.push_back({file, where, "prefab", "prefab cycle " + cycle + name});
        return false;
    }
    auto prefab = describePrefab(name, errors);
    if (!prefab) {
        errors.push_back({file, where, "prefab", "prefab \"" + name + "\" cannot be used"});
        return false;
    }
    out = std::move(*prefab);
    describedObjects_ += objectCount(out) - 1;  // the root was counted by its placement
    if (describedObjects_ > kMaxObjectsPerScene) {
        errors.push_back({file, where, "prefab",
                          "too many objects (more than " + std::to_string(kMaxObjectsPerScene) +
                              " in one scene)"});
        return false;
    }
    std::string localId;
    if (auto id = instance.find("id"); id != instance.end()) {
        if (!id->is_string() || id->get_ref<const std::string&>().empty() ||
            id->get_ref<const std::string&>().find('/') != std::string::npos) {
            errors.push_back({file, where, "id", "expected a text without '/'"});
            return false;
        }
        localId = id->get<std::string>();
    }
    // Keeps apart the ids of two placements of one prefab. With the id "s1" an inner "eye" becomes
    // "s1/eye"; without an id, a running number gives something like "#3/eye". The counter is not
    // reset between scenes, so content cannot rely on the number.
    std::string instanceScope =
        scope + (localId.empty() ? "#" + std::to_string(++autoScope_) : localId) + "/";
    // Has to run before the root gets its placement id, which already includes the outer scope and
    // must not be prefixed again. A root with the id "body" placed as "s1" first becomes
    // "s1/body"; that is then kept as an alias and the id is set to "s1".
    prefixIds(out, instanceScope);
    if (!localId.empty()) {
        // The root keeps the id its own prefab knows it by, for references inside it.
        if (!out.id.empty()) {
            out.aliases.push_back(out.id);
        }
        out.id = scope + localId;
    }
    bool ok = true;
    for (auto it = instance.begin(); it != instance.end(); ++it) {
        const std::string& key = it.key();
        if (key == "prefab" || key == "id") {
            continue;
        }
        // Until repath() runs, the tree still has its paths from inside the prefab, so errors from
        // here and from mergeFields() show those, while the ones written in this method use where.
        if (readObjectKeys(instance, key, out, file, settings_.layerNames, errors)) {
            continue;
        }
        if (key == "fields") {
            mergeFields(*it, out, file, errors);
        } else if (key == "overrides") {
            if (!it->is_object()) {
                errors.push_back({file, where, key, "expected {\"child/path\": {...}}"});
                ok = false;
                continue;
            }
            for (auto o = it->begin(); o != it->end(); ++o) {
                // The empty path addresses the instance's root. Overrides are applied in key order
                // against the current names, so one that renames a child changes the path by which
                // later ones reach it.
                ObjectDescription* target = childByPath(out, o.key());
                if (!target || !o->is_object()) {
                    errors.push_back({file, where, key, "no child \"" + o.key() + "\" to change"});
                    ok = false;
                    continue;
                }
                for (auto k = o->begin(); k != o->end(); ++k) {
                    if (readObjectKeys(*o, k.key(), *target, file, settings_.layerNames, errors)) {
                        continue;
                    }
                    if (k.key() == "fields") {
                        mergeFields(k.value(), *target, file, errors);
                    } else {
                        errors.push_back(
                            {file, where, key + "." + k.key(), "unknown key of an override"});
                        ok = false;
                    }
                }
            }
        } else {
            errors.push_back({file, where, key, "unknown key of a prefab instance"});
            ok = false;
        }
    }
    // Done last because the instance or its overrides may have renamed objects, and those below
    // them need the new path.
    repath(out, parentPath);
    return ok;
}

std::optional<SceneDescription> ContentLibrary::describeScene(const std::string& name,
                                                              ContentErrors& errors) {
    auto path = fileOf("scenes", name, kSceneSuffix);
    if (!path) {
        errors.push_back({"scenes/" + name + kSceneSuffix, "-", "-", "no such scene"});
        return std::nullopt;
    }
    SceneDescription scene;
    scene.name = name;
    scene.file = shown(*path);
    // The limit applies per scene, so the count starts again here.
    describedObjects_ = 0;
    // The caller's list may already hold errors from other content; only those added from here on
    // make this scene fail.
    size_t before = errors.size();
    auto doc = readJsonFile(path->string(), scene.file, errors);
    if (!doc) {
        return std::nullopt;
    }
    if (!doc->is_object()) {
        errors.push_back({scene.file, "-", "-", "expected a JSON object"});
        return std::nullopt;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const std::string& key = it.key();
        if (key == "objects") {
            if (!it->is_array()) {
                errors.push_back({scene.file, "-", key, "expected a list of objects"});
                continue;
            }
            for (const auto& j : *it) {
                ObjectDescription o;
                // A rejected object is left out, but the loop goes on so that the other objects'
                // errors are found in the same run.
                if (readObject(j, scene.file, "", "", o, errors)) {
                    scene.roots.push_back(std::move(o));
                }
            }
        } else if (key == "map") {
            if (!it->is_string()) {
                errors.push_back({scene.file, "-", key, "expected the path of a Tiled map"});
                continue;
            }
            readTiledMap(*this, it->get<std::string>(), scene, errors);
        } else if (key == "values") {
            if (!it->is_object()) {
                errors.push_back({scene.file, "-", key, "expected {\"Type.field\": value}"});
                continue;
            }
            for (auto v = it->begin(); v != it->end(); ++v) {
                // Splits at the first dot: "Enemy.speed" gives the type "Enemy" and the field
                // "speed". A key with nothing on either side, such as ".speed" or "Enemy.", is
                // refused. The value is only stored here and is applied after the loop, when the
                // roots are complete.
                auto dot = v.key().find('.');
                if (dot == std::string::npos || dot == 0 || dot + 1 == v.key().size()) {
                    errors.push_back({scene.file, "-", v.key(), "expected \"Type.field\""});
                    continue;
                }
                scene.levelValues.push_back(
                    {v.key().substr(0, dot), v.key().substr(dot + 1), v.value(), scene.file});
            }
        } else {
            errors.push_back({scene.file, "-", key, "unknown key of a scene"});
        }
    }
    // Level values land on the first component of their type, depth first.
    for (const auto& lv : scene.levelValues) {
        // A std::function is used so that the search can call itself. It tests an object before
        // its children, and the roots are tried in order.
        std::function<ComponentDescription*(ObjectDescription&)> first =
            [&](ObjectDescription& o) -> ComponentDescription* {
            if (ComponentDescription* c = o.component(lv.type)) {
                return c;
            }
            for (auto& child : o.children) {
                if (ComponentDescription* c = first(child)) {
                    return c;
                }
            }
            return nullptr;
        };
        ComponentDescription* target = nullptr;
        for (auto& root : scene.roots) {
            if ((target = first(root))) {
                break;
            }
        }
        // A root dropped above because of an error can also lead here, since its components are
        // not in scene.roots.
        if (!target) {
            errors.push_back({lv.file, "-", lv.type + "." + lv.field,
                              "the scene has no " + lv.type + " for this level value"});
            continue;
        }
        // Overwrites what the prefab or object set. If the same field is listed more than once,
        // the last value stays. Unlike mergeFields(), this leaves the component's file as it was.
        target->fields[lv.field] = lv.value;
    }
    // All or nothing: a single error withholds the scene, including a bad value for which
    // readObject() still returned true.
    if (errors.size() != before) {
        return std::nullopt;
    }
    return scene;
}

}  // namespace wildhop
