#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace wildhop {

/// A set of physics layers (bit n = layer n).
struct LayerMask {
    uint32_t bits = 0;
    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < 32 && (bits >> layer) & 1u;
    }
    static constexpr LayerMask of(int layer) { return {1u << layer}; }
    static constexpr LayerMask all() { return {0xFFFFFFFFu}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

/// What a text field names, when it names an asset (checked against the built assets).
enum class AssetKind { Sprite, Clip, AnimatorController, ParticleEffect };

/// What a reference field may point at; checked when content is loaded.
enum class RefKind { Object, Component };

/// A reference field seen from outside its class: the handle it holds and a check of the
/// target's type.
struct RefSlot {
    HandleId* id = nullptr;
    RefKind kind = RefKind::Object;
    bool (*accepts)(Referable*) = nullptr;
    const char* typeName = "";
};

/// A list of references seen from outside its class.
struct RefListSlot {
    void* list = nullptr;
    size_t (*size)(void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    HandleId* (*at)(void*, size_t) = nullptr;
    RefKind kind = RefKind::Object;
    bool (*accepts)(Referable*) = nullptr;
    const char* typeName = "";
};

class SceneObject;

template <class T>
constexpr RefKind refKindOf() {
    return std::is_same_v<T, SceneObject> ? RefKind::Object : RefKind::Component;
}

/// Visitor over a component's editor-set fields. Every component lists its fields once in
/// `describe(Fields&)`; loading, copying (with reference remapping) and checking content
/// all walk that one list.
class Fields {
public:
    virtual ~Fields() = default;

    virtual void value(const char* name, float& v) = 0;
    virtual void value(const char* name, int& v) = 0;
    virtual void value(const char* name, bool& v) = 0;
    virtual void value(const char* name, std::string& v) = 0;
    virtual void value(const char* name, Vec2& v) = 0;
    virtual void value(const char* name, Vec3& v) = 0;
    virtual void value(const char* name, Quat& v) = 0;
    virtual void value(const char* name, Color& v) = 0;
    virtual void value(const char* name, LayerMask& v) = 0;
    virtual void value(const char* name, std::vector<float>& v) = 0;
    virtual void value(const char* name, std::vector<int>& v) = 0;
    virtual void value(const char* name, std::vector<Vec3>& v) = 0;
    virtual void value(const char* name, std::vector<std::string>& v) = 0;
    virtual void reference(const char* name, RefSlot slot) = 0;
    virtual void referenceList(const char* name, RefListSlot slot) = 0;
    /// A text that names an asset; visitors that do not check assets treat it as text.
    virtual void asset(const char* name, std::string& v, AssetKind kind) {
        (void)kind;
        value(name, v);
    }
    virtual void assetList(const char* name, std::vector<std::string>& v, AssetKind kind) {
        (void)kind;
        value(name, v);
    }

    template <class T>
    void operator()(const char* name, T& v) {
        value(name, v);
    }

    template <class T>
    void operator()(const char* name, Ref<T>& ref) {
        reference(name, slotOf(ref));
    }

    template <class T>
    void operator()(const char* name, std::vector<Ref<T>>& list) {
        RefListSlot s;
        s.list = &list;
        s.size = [](void* l) { return static_cast<std::vector<Ref<T>>*>(l)->size(); };
        s.resize = [](void* l, size_t n) { static_cast<std::vector<Ref<T>>*>(l)->resize(n); };
        s.at = [](void* l, size_t i) {
            return (*static_cast<std::vector<Ref<T>>*>(l))[i].idSlot();
        };
        s.kind = refKindOf<T>();
        s.accepts = [](Referable* r) { return dynamic_cast<T*>(r) != nullptr; };
        s.typeName = T::kTypeName;
        referenceList(name, s);
    }

    template <class T>
    static RefSlot slotOf(Ref<T>& ref) {
        RefSlot s;
        s.id = ref.idSlot();
        s.kind = refKindOf<T>();
        s.accepts = [](Referable* r) { return dynamic_cast<T*>(r) != nullptr; };
        s.typeName = T::kTypeName;
        return s;
    }
};

}  // namespace wildhop
