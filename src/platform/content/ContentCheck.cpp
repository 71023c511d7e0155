// Checking described content: every component type, field value, reference, asset name
// and limit, each problem one line. Loading goes through the same checks (registerScenes),
// so a scene the checker rejects never runs.

#include <algorithm>
#include <functional>
#include <set>
#include <string_view>
#include <utility>

#include "platform/ForwardingFields.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonFields.h"

namespace wildhop {

using nlohmann::json;

namespace {

// Walks parents before children, so when two objects share an id the first in that order keeps it
// and the later one is reported.
void collectIds(const ObjectDescription& o, std::map<std::string, const ObjectDescription*>& ids,
                ContentErrors& errors) {
    if (!o.id.empty()) {
        if (!ids.emplace(o.id, &o).second) {
            errors.push_back({o.file, o.path, "id", "duplicate id \"" + o.id + "\""});
        }
    }
    for (const auto& alias : o.aliases) {
        // An alias already taken is passed over without an error. The builder fills its map in the
        // same order and by the same rule, so both agree on the target.
        ids.emplace(alias, &o);
    }
    for (const auto& c : o.children) {
        collectIds(c, ids, errors);
    }
}

/// Fields whose values must be above zero: a body without mass, a shape without extent or
/// a camera that shows nothing breaks the physics or the drawing.
bool mustBePositive(const std::string& component, const char* field) {
    static const char* const kPositive[][2] = {
        {"PhysicsBody", "mass"},
        {"CircleCollider", "radius"},
        {"BoxCollider", "size"},
        {"Camera", "orthographicSize"},
    };
    for (const auto& [type, name] : kPositive) {
        if (component == type && std::string_view(field) == name) {
            return true;
        }
    }
    return false;
}

/// A field visitor that checks asset names and value ranges on top of reading the values.
class CheckingReader final : public ForwardingFields {
public:
    // The arguments are kept by reference, so the JSON, the context and the lookup function must
    // outlive this reader.
    CheckingReader(JsonFieldReader& inner, const json& values, const FieldContext& ctx,
                   const std::function<bool(AssetKind, const std::string&)>& exists)
        : ForwardingFields(inner), inner_(inner), values_(values), ctx_(ctx), exists_(exists) {}
    void value(const char* n, float& v) override {
        // The error count shows whether the read below failed, so a value that could not be read
        // gets no second line about its range. A mass of -1 reads well and gets the range line.
        size_t before = ctx_.errors->size();
        inner_.value(n, v);
        if (read(n, before) && v <= 0) {
            positive(n);
        }
    }
    void value(const char* n, Vec2& v) override {
        size_t before = ctx_.errors->size();
        inner_.value(n, v);
        // Both parts must be above zero: a BoxCollider size of (2, 0) is reported. A size left out
        // of the content is not tested.
        if (read(n, before) && (v.x <= 0 || v.y <= 0)) {
            positive(n);
        }
    }
    void asset(const char* n, std::string& v, AssetKind kind) override {
        inner_.value(n, v);
        if (values_.contains(n)) {
            verify(n, v, kind);
        }
    }
    void assetList(const char* n, std::vector<std::string>& v, AssetKind kind) override {
        inner_.value(n, v);
        if (values_.contains(n)) {
            for (const auto& item : v) {
                verify(n, item, kind);
            }
        }
    }

private:
    /// Content gave a value that must be positive, and it was read without error.
    bool read(const char* n, size_t errorsBefore) const {
        return ctx_.errors->size() == errorsBefore && values_.contains(n) &&
               mustBePositive(ctx_.component, n);
    }
    void positive(const char* n) {
        ctx_.errors->push_back(
            {ctx_.file, ctx_.object, ctx_.component + "." + n, "expected a value above 0"});
    }
    void verify(const char* n, const std::string& v, AssetKind kind) {
        // Indexed by AssetKind, so the order here must follow the enum.
        static const char* const kinds[] = {"sprite", "sound clip", "animator controller",
                                            "particle effect"};
        // An empty name passes without a lookup, as does every name when no lookup function is
        // set.
        if (!v.empty() && exists_ && !exists_(kind, v)) {
            ctx_.errors->push_back(
                {ctx_.file, ctx_.object, ctx_.component + "." + n,
                 std::string("no ") + kinds[static_cast<int>(kind)] + " named \"" + v + "\""});
        }
    }
    JsonFieldReader& inner_;
    const json& values_;
    const FieldContext& ctx_;
    const std::function<bool(AssetKind, const std::string&)>& exists_;
};

}  // namespace

// Checks a prefab as if it were a scene with one root and remembers the verdict. Its problems are
// added on the first call only; later calls return just the verdict.
bool ContentLibrary::checkTemplate(const std::string& prefab, ContentErrors& errors) {
    if (auto it = checkedTemplates_.find(prefab); it != checkedTemplates_.end()) {
        return it->second;
    }
    // Stored before the work so that cycles end: when A refers to B and B to A, the inner request
    // for A gets this provisional true, and the real verdict replaces it below.
    checkedTemplates_[prefab] = true;  // a template that refers to itself is fine
    size_t before = errors.size();
    size_t sceneObjects = std::exchange(describedObjects_, 0);  // a template counts on its own
    auto root = describePrefab(prefab, errors);
    describedObjects_ = sceneObjects;
    if (root) {
        SceneDescription s;
        s.name = prefab;
        s.file = root->file;
        s.roots.push_back(*root);
        // A counter and not a flag, since check can reach checkTemplate again for another prefab,
        // and the end of that inner call must not switch the mode off for the outer one.
        ++checkingPrefabsAlone_;
        check(s, errors);
        --checkingPrefabsAlone_;
    }
    // The caller's list may already hold errors, so only its growth counts. Errors of other
    // templates first checked on the way count against this one too.
    bool ok = root && errors.size() == before;
    checkedTemplates_[prefab] = ok;
    return ok;
}

// Runs each component's own describe over the content through the checking reader, then the extra
// rules of certain types, then the children. ids must already cover the whole scene.
void ContentLibrary::checkObject(const ObjectDescription& o, const SceneDescription& scene,
                                 const std::map<std::string, const ObjectDescription*>& ids,
                                 ContentErrors& errors) {
    size_t colliders = std::count_if(o.components.begin(), o.components.end(), [](const auto& c) {
        return c.type == "BoxCollider" || c.type == "CircleCollider";
    });
    // A moving body's colliders meet every collider they overlap each step: many on one
    // body make a step that never ends.
    bool body = o.component("PhysicsBody") != nullptr;
    size_t most = body ? kMaxCollidersPerBody : kMaxCollidersPerObject;
    if (colliders > most) {
        errors.push_back({o.file, o.path, "-",
                          "too many colliders (" + std::to_string(colliders) + ", at most " +
                              std::to_string(most) +
                              (body ? " on an object with a physics body)" : " on one object)")});
        // Leaves out this object's components and children, so their own errors show only once the
        // collider count is within the limit.
        return;
    }
    for (const auto& c : o.components) {
        // A throwaway instance, because describe writes the content's values into it and the
        // registry's prototype is shared.
        std::unique_ptr<Component> blank = registry_.create(c.type);
        if (!blank) {
            errors.push_back({c.file, o.path, "-", "unknown component type \"" + c.type + "\""});
            continue;
        }
        FieldContext ctx{c.file, o.path, c.type, &errors, &settings_.layerNames};
        // A description has no transform among its components, yet every object has one.
        auto pick = [this](const ObjectDescription& target, const RefSlot& slot, HandleId&) {
            if (slot.kind == RefKind::Object || std::string_view(slot.typeName) == "Transform") {
                return true;
            }
            for (const auto& tc : target.components) {
                // A description holds only type names, so the registry's default instance is what
                // accepts gets to look at.
                Component* proto = registry_.prototype(tc.type);
                if (proto && slot.accepts(proto)) {
                    return true;
                }
            }
            return false;
        };
        auto prefab = [this, &errors](const std::string& name) -> const ObjectDescription* {
            if (!checkTemplate(name, errors)) {
                return nullptr;
            }
            auto it = prefabs_.find(name);
            return it != prefabs_.end() && it->second.ok ? &it->second.root : nullptr;
        };
        // Uses the same resolveReference as the build, but against descriptions: pick only says
        // whether the target fits and never fills the handle.
        RefResolver resolve = [&](const json& v, const RefSlot& slot, HandleId& out,
                                  std::string& error) {
            return resolveReference(v, slot, o.scope, ids, prefab, pick, out, error,
                                    checkingPrefabsAlone_ > 0);
        };
        JsonFieldReader reader(c.fields, ctx, resolve);
        std::function<bool(AssetKind, const std::string&)> exists =
            [this](AssetKind k, const std::string& n) { return assetExists(k, n); };
        CheckingReader checking(reader, c.fields, ctx, exists);
        size_t before = errors.size();
        blank->describe(checking);
        reader.reportUnknown();
        // Runs only after a clean read, so wrongly typed fields are reported once by the reader.
        // checkButtonCalls tests the types itself and runs either way.
        if (c.type == "TileLayer" && errors.size() == before) {
            checkTileLayer(o, c, errors);
        }
        if (c.type == "ButtonCalls") {
            checkButtonCalls(o, c, ids, errors);
        }
        if (c.type == "SpriteRenderer" || c.type == "LineRenderer") {
            auto layer = c.fields.find("sortingLayer");
            if (layer != c.fields.end() && layer->is_string() &&
                !settings_.hasSortingLayer(layer->get<std::string>())) {
                errors.push_back({c.file, o.path, c.type + ".sortingLayer",
                                  "unknown sorting layer \"" + layer->get<std::string>() + "\""});
            }
        }
    }
    (void)scene;
    for (const auto& child : o.children) {
        checkObject(child, scene, ids, errors);
    }
}

void ContentLibrary::checkTileLayer(const ObjectDescription& o, const ComponentDescription& c,
                                    ContentErrors& errors) {
    // The drawing walks columns × rows cells, each an index into the sprites.
    int64_t columns = 0, rows = 0;
    // Must live as long as the two references below, which bind to it when a key is missing.
    // contains is asked first because indexing a const json with a missing key is undefined
    // behaviour.
    const json none = json::array();
    const json& cells = c.fields.contains("cells") ? c.fields["cells"] : none;
    const json& sprites = c.fields.contains("sprites") ? c.fields["sprites"] : none;
    // A missing key passes and leaves 0, so a layer without columns or rows must have no cells.
    auto grid = [&](const char* key, int64_t& out) {
        return !c.fields.contains(key) || readInteger(c.fields[key], 0, kMaxMapCells, out);
    };
    if (!grid("columns", columns) || !grid("rows", rows) || columns * rows > kMaxMapCells) {
        errors.push_back({c.file, o.path, "TileLayer.columns",
                          "columns × rows must be at most " + std::to_string(kMaxMapCells)});
        return;
    }
    // With 4 columns and 3 rows exactly 12 cells are needed; 11 would leave the drawing one short.
    if (static_cast<int64_t>(cells.size()) != columns * rows) {
        errors.push_back({c.file, o.path, "TileLayer.cells", "expected columns × rows cells"});
        return;
    }
    for (const auto& cell : cells) {
        int64_t index = 0;
        // With 3 sprites the range is -1 to 2; with none, only -1 fits. The cast keeps the
        // subtraction signed, since an unsigned 0 minus 1 would wrap to a huge limit.
        if (!readInteger(cell, -1, static_cast<int64_t>(sprites.size()) - 1, index)) {
            errors.push_back({c.file, o.path, "TileLayer.cells",
                              "a cell is neither -1 (empty) nor the index of one of the sprites"});
            return;
        }
    }
}

void ContentLibrary::checkButtonCalls(const ObjectDescription& o, const ComponentDescription& c,
                                      const std::map<std::string, const ObjectDescription*>& ids,
                                      ContentErrors& errors) {
    // Each call names "Type.Operation" that the target object's component of that type has.
    for (const char* kind : {"tap", "press", "release"}) {
        std::string targetsKey = std::string(kind) + "Targets";
        std::string callsKey = std::string(kind) + "Calls";
        const json targets = c.fields.value(targetsKey, json::array());
        const json calls = c.fields.value(callsKey, json::array());
        if (!targets.is_array() || !calls.is_array()) {
            continue;  // the field reader reports the types
        }
        // Calls and targets pair up by index, so 3 tapCalls with 2 tapTargets give one line and
        // the tap pairs are not looked at further.
        if (targets.size() != calls.size()) {
            errors.push_back(
                {c.file, o.path, "ButtonCalls." + callsKey, "needs one target for each call"});
            continue;
        }
        for (size_t i = 0; i < calls.size(); ++i) {
            if (!calls[i].is_string()) {
                continue;
            }
            std::string call = calls[i].get<std::string>();
            // Splits at the first dot: "Door.Open" gives type "Door" and operation "Open". Without
            // a dot the whole text is the type and the operation is empty.
            auto dot = call.find('.');
            std::string type = call.substr(0, dot);
            std::string op = dot == std::string::npos ? "" : call.substr(dot + 1);
            Component* proto = registry_.prototype(type);
            if (!proto || !proto->hasOperation(op)) {
                errors.push_back(
                    {c.file, o.path, "ButtonCalls." + callsKey, "no operation \"" + call + "\""});
                continue;
            }
            const json& t = targets[i];
            // Only a target of the form {"ref": "id"} is looked up here. Another form, or an id
            // that is not found, adds no line from this method.
            if (!t.is_object() || !t.contains("ref") || !t["ref"].is_string()) {
                continue;
            }
            auto it = findScoped(ids, o.scope, t["ref"].get<std::string>());
            if (it != ids.end() && !it->second->component(type)) {
                errors.push_back({c.file, o.path, "ButtonCalls." + targetsKey,
                                  "object \"" + it->first + "\" has no " + type + " for " + call});
            }
        }
    }
}

// Collects ids in a pass of its own, because a reference may name an object that comes later or
// under another root. The map points into scene, which must not change meanwhile.
void ContentLibrary::check(const SceneDescription& scene, ContentErrors& errors) {
    std::map<std::string, const ObjectDescription*> ids;
    for (const auto& r : scene.roots) {
        collectIds(r, ids, errors);
    }
    for (const auto& r : scene.roots) {
        checkObject(r, scene, ids, errors);
    }
}

void ContentLibrary::loadAnimations() {
    if (animationsLoaded_) {
        return;
    }
    // Loading happens once, even when it finds errors; they stay in animationErrors_ for
    // sharedErrors to hand out for every scene.
    animationsLoaded_ = true;
    animations_.load(folder_, animationErrors_, [this](const std::string& sprite) {
        return !assetCheck_ || assetCheck_(AssetKind::Sprite, sprite);
    });
}

bool ContentLibrary::assetExists(AssetKind kind, const std::string& name) {
    // Controllers and effects are looked up in the library loaded from the content folder. Other
    // kinds go to assetCheck_, and every name passes when none is set.
    switch (kind) {
        case AssetKind::AnimatorController:
            loadAnimations();
            return animations_.controller(name) != nullptr;
        case AssetKind::ParticleEffect:
            loadAnimations();
            return animations_.effect(name) != nullptr;
        default:
            return !assetCheck_ || assetCheck_(kind, name);
    }
}

ContentErrors ContentLibrary::sharedErrors() {
    ContentErrors errors = settingsErrors_;
    // Must run before animationErrors_ is read, or the first caller would miss the animation
    // errors. Both lists are copied, so callers can append to the result freely.
    loadAnimations();
    errors.insert(errors.end(), animationErrors_.begin(), animationErrors_.end());
    return errors;
}

ContentErrors ContentLibrary::checkAll() {
    ContentErrors errors = sharedErrors();
    // Checking each prefab alone covers those that no scene uses, and the scenes below reuse the
    // stored verdicts.
    for (const auto& name : prefabNames()) {
        checkTemplate(name, errors);
    }
    for (const auto& name : sceneNames()) {
        if (auto scene = describeScene(name, errors)) {
            check(*scene, errors);
        }
    }
    dropRepeats(errors);
    return errors;
}

void dropRepeats(ContentErrors& errors) {
    // A prefab's fault shows in every copy a scene places; it is one fault.
    std::set<std::string> seen;
    // insert fails for a line seen before, so the first copy stays and the order is kept. Errors
    // count as the same only when their whole lines match.
    std::erase_if(errors, [&](const ContentError& e) { return !seen.insert(e.line()).second; });
}

}  // namespace wildhop
