// Building checked scene descriptions into the engine.

#include <deque>
#include <map>

#include "platform/Engine.h"
#include "platform/ForwardingFields.h"
#include "platform/SceneRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonFields.h"

namespace wildhop {

using nlohmann::json;

namespace {

/// A reference field whose value waits until every object and component exists.
struct PendingRef {
    // Points into the description's JSON, so the description must stay alive and unchanged until
    // the reference is resolved.
    const json* value;
    RefSlot slot;
    std::string scope;
};
struct PendingList {
    const json* value;
    RefListSlot slot;
    std::string scope;
};

/// Reads everything but references; those are queued.
class DeferringReader final : public ForwardingFields {
public:
    DeferringReader(JsonFieldReader& inner, const json& values, const std::string& scope,
                    std::vector<PendingRef>& refs, std::vector<PendingList>& lists)
        : ForwardingFields(inner), values_(values), scope_(scope), refs_(refs), lists_(lists) {}
    void reference(const char* n, RefSlot s) override {
        // A field missing from the content is not queued, and the component keeps its default
        // reference.
        if (auto it = values_.find(n); it != values_.end()) {
            refs_.push_back({&*it, s, scope_});
        }
    }
    void referenceList(const char* n, RefListSlot s) override {
        if (auto it = values_.find(n); it != values_.end() && it->is_array()) {
            lists_.push_back({&*it, s, scope_});
        }
    }

private:
    const json& values_;
    const std::string& scope_;
    std::vector<PendingRef>& refs_;
    std::vector<PendingList>& lists_;
};

// Works in two passes: make creates objects and fills plain fields, then resolveAll fills
// references, so an object can refer to one built after it. Prefab templates are made on first use
// during the second pass.
class Builder {
public:
    Builder(Engine& engine, ContentLibrary& library) : engine_(engine), library_(library) {}

    void buildRoot(const ObjectDescription& d) { make(d, nullptr, false); }

    SceneObject& templateOf(const std::string& prefab) {
        if (auto it = templates_.find(prefab); it != templates_.end()) {
            return *it->second;
        }
        ContentErrors ignored;  // the prefab passed its check before the build
        auto root = library_.describePrefab(prefab, ignored);
        // Pending references point into the description, so it lives as long as the builder.
        templateDescriptions_.push_back(root ? std::move(*root) : ObjectDescription{});
        // Built from the stored description, since make queues pointers into it. make resolves
        // nothing itself, so a prefab that refers to itself finds its finished template later
        // instead of recursing.
        SceneObject& t = make(templateDescriptions_.back(), nullptr, true);
        templates_[prefab] = &t;
        return t;
    }

    void resolveAll() {
        // Templates made while resolving add references of their own; walk by index.
        for (size_t i = 0; i < refs_.size(); ++i) {
            // A copy, because resolve may build a template that pushes to refs_ and moves its
            // elements. If 2 references are queued and the first builds a template with 3 more,
            // the loop runs to 5.
            PendingRef r = refs_[i];
            *r.slot.id = resolve(*r.value, r.slot, r.scope);
        }
        for (size_t i = 0; i < lists_.size(); ++i) {
            PendingList l = lists_[i];
            RefSlot one;
            one.kind = l.slot.kind;
            one.accepts = l.slot.accepts;
            one.typeName = l.slot.typeName;
            // Sized before the loop, since at gives the address of an element that must already
            // exist.
            l.slot.resize(l.slot.list, l.value->size());
            for (size_t k = 0; k < l.value->size(); ++k) {
                *l.slot.at(l.slot.list, k) = resolve((*l.value)[k], one, l.scope);
            }
        }
    }

private:
    // Only the root of a template comes from createTemplate; its children are created as objects
    // under it, which is why the test looks at parent too.
    SceneObject& make(const ObjectDescription& d, Transform* parent, bool asTemplate) {
        SceneObject& o = asTemplate && !parent ? engine_.createTemplate(d.name)
                                               : engine_.createObject(d.name, parent);
        if (!d.active) {
            o.setActive(false);
        }
        o.setTag(d.tag);
        o.setLayer(d.layer);
        o.transform().setLocalPosition(d.position);
        o.transform().setLocalRotation(d.rotation);
        o.transform().setLocalScale(d.scale);
        if (!d.id.empty()) {
            // emplace keeps the first object under an id. The scene's roots are built before any
            // template, so a template cannot take over an id the scene uses.
            ids_.emplace(d.id, &o);
        }
        for (const auto& alias : d.aliases) {
            ids_.emplace(alias, &o);
        }
        for (const auto& c : d.components) {
            std::unique_ptr<Component> comp = library_.registry().create(c.type);
            if (!comp) {
                continue;
            }
            // There is no error list and no resolver here: reporting belongs to the check, and
            // DeferringReader keeps references from reaching this reader.
            FieldContext ctx{c.file, d.path, c.type, nullptr, &library_.settings().layerNames};
            JsonFieldReader reader(c.fields, ctx, nullptr);
            scopes_.push_back(d.scope);
            DeferringReader deferring(reader, c.fields, scopes_.back(), refs_, lists_);
            comp->describe(deferring);
            // Attached after describe, so the component already has its plain fields. Moving the
            // pointer leaves the component at its address, so the queued slots stay valid.
            o.attach(std::move(comp));
        }
        for (const auto& child : d.children) {
            make(child, &o.transform(), asTemplate);
        }
        return o;
    }

    HandleId resolve(const json& v, const RefSlot& slot, const std::string& scope) {
        auto pick = [](const SceneObject& target, const RefSlot& s, HandleId& out) {
            if (s.kind == RefKind::Object) {
                out = target.handle();
                return true;
            }
            // The first component the slot accepts wins, in the target's order; with none, the
            // handle keeps its default.
            for (const auto& c : target.components()) {
                if (s.accepts(c.get())) {
                    out = c->handle();
                    return true;
                }
            }
            return false;
        };
        auto prefab = [this](const std::string& name) { return &templateOf(name); };
        HandleId out;
        std::string error;  // the content passed its check: nothing is left to report
        resolveReference(v, slot, scope, ids_, prefab, pick, out, error);
        return out;
    }

    Engine& engine_;
    ContentLibrary& library_;
    std::map<std::string, SceneObject*> ids_;
    std::map<std::string, SceneObject*> templates_;
    std::vector<PendingRef> refs_;
    std::vector<PendingList> lists_;
    std::deque<std::string> scopes_;
    std::deque<ObjectDescription>
        templateDescriptions_;  // stable storage for the scopes the readers refer to
};

}  // namespace

void ContentLibrary::build(Engine& engine, const SceneDescription& scene) {
    // Declared first and so destroyed last, after the references are resolved and the builder is
    // gone.
    Engine::BuildBatch batch(engine);
    Builder builder(engine, *this);
    for (const auto& root : scene.roots) {
        builder.buildRoot(root);
    }
    builder.resolveAll();
}

void ContentLibrary::registerScenes(SceneRegistry& scenes) {
    for (const auto& name : sceneNames()) {
        // The check describes the scene and keeps the description it passed; the build uses
        // exactly that one, so what runs is what was checked.
        auto prepared = std::make_shared<std::optional<SceneDescription>>();
        // The check and the load function share prepared and both hold this, so the library must
        // outlive their use.
        auto checkScene = [this, prepared, name]() {
            // Settings, animator controllers and effects serve every scene: a scene does not
            // run on defaults standing in for broken ones.
            ContentErrors errors = sharedErrors();
            *prepared = describeScene(name, errors);
            if (*prepared) {
                check(**prepared, errors);
            }
            dropRepeats(errors);
            std::vector<std::string> lines;
            for (const auto& e : errors) {
                lines.push_back(e.line());
            }
            if (!lines.empty()) {
                // A single error of any kind drops the description, and that keeps the build below
                // from running.
                prepared->reset();
            }
            return lines;
        };
        scenes.add(
            name,
            [this, prepared, checkScene](Engine& engine) {
                // Empty when no check came first, when the check failed, or when an earlier load
                // used the description up. The check then runs now and its lines go to the log.
                if (!*prepared) {
                    for (const auto& line : checkScene()) {
                        engine.log().write(line);
                    }
                }
                if (*prepared) {
                    settings_.apply(engine);
                    build(engine, **prepared);
                }
                prepared->reset();
            },
            checkScene);
    }
}

}  // namespace wildhop
