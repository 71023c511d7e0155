/*
 * Hands out and takes back the slots of one shared table. Free slots form a chain through
 * `nextFree`, ended by UINT32_MAX, and the slot released last is reused first.
 */
#include "platform/Handle.h"

#include "platform/Check.h"

namespace wildhop {

// Built on first use, so even an object created during static initialization finds a constructed
// table.
HandleTable& HandleTable::instance() {
    static HandleTable table;
    return table;
}

HandleId HandleTable::acquire(Referable* target) {
    auto& t = instance();
    // Grows only when no slot is free; the new slot becomes a chain of one, which the code below
    // takes.
    if (t.firstFree_ == UINT32_MAX) {
        t.slots_.emplace_back();
        t.firstFree_ = static_cast<uint32_t>(t.slots_.size() - 1);
        t.slots_.back().nextFree = UINT32_MAX;
    }
    uint32_t index = t.firstFree_;
    Slot& slot = t.slots_[index];
    t.firstFree_ = slot.nextFree;
    slot.target = target;
    return {index, slot.generation};
}

void HandleTable::release(HandleId id) {
    auto& t = instance();
    // Each handle is released once, by its own object.
    WILDHOP_CHECK_OR_RETURN(id.index < t.slots_.size() &&
                            t.slots_[id.index].generation == id.generation);
    Slot& slot = t.slots_[id.index];
    slot.target = nullptr;
    // Skip 0 when the counter wraps: it means "no handle".
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    slot.nextFree = t.firstFree_;
    t.firstFree_ = id.index;
}

}  // namespace wildhop
