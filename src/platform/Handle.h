#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace wildhop {

class Referable;

/// A generational index: the slot of a live object and the generation it had when the
/// handle was taken. Generation 0 is never issued, so a default handle is empty.
struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool empty() const { return generation == 0; }
    constexpr bool operator==(const HandleId&) const = default;
};

/// The table behind every weak handle. Slots are reused; a slot's generation moves on
/// when its object ends, so older handles to it read as empty.
class HandleTable {
public:
    static HandleId acquire(Referable* target);
    static void release(HandleId id);
    static Referable* resolve(HandleId id) {
        const auto& slots = instance().slots_;
        if (id.index >= slots.size() || slots[id.index].generation != id.generation) {
            return nullptr;
        }
        return slots[id.index].target;
    }

private:
    struct Slot {
        Referable* target = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };
    static HandleTable& instance();

    std::vector<Slot> slots_;
    uint32_t firstFree_ = UINT32_MAX;
};

/// Base of everything a weak handle can point at (scene objects and their components).
class Referable {
public:
    Referable() : handle_(HandleTable::acquire(this)) {}
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    virtual ~Referable() { HandleTable::release(handle_); }

    HandleId handle() const { return handle_; }

private:
    HandleId handle_;
};

/// Weak reference to a scene object or a component. Reads as empty once the target is
/// destroyed; it never dangles.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}  // NOLINT: null converts implicitly, as for pointers
    Ref(T* target) : id_(target ? static_cast<const Referable*>(target)->handle() : HandleId{}) {}
    Ref(T& target) : id_(static_cast<const Referable&>(target).handle()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}  // NOLINT: derived converts to base

    /// The target, or null when it was destroyed or never set.
    T* get() const { return static_cast<T*>(HandleTable::resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return get() == p; }

    HandleId id() const { return id_; }
    static Ref fromId(HandleId id) {
        Ref r;
        r.id_ = id;
        return r;
    }
    void reset() { id_ = {}; }
    /// The stored handle, for field visitors that load, copy and remap references.
    HandleId* idSlot() { return &id_; }

private:
    HandleId id_;
};

}  // namespace wildhop
