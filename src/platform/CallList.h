#pragma once

#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"

namespace wildhop {

/// Behaviours in creation order, for the per-frame and per-step calls. Entries added while
/// the list is being walked join it before the next walk; removed ones leave a hole that is
/// swept up then.
class CallList {
public:
    void add(Behaviour& b);
    void remove(Behaviour& b);
    /// Sweeps holes and merges new entries; call before walking.
    void settle();
    size_t size() const { return items_.size(); }
    Behaviour* at(size_t i) const { return items_[i].behaviour; }

private:
    struct Item {
        uint64_t sequence;
        Behaviour* behaviour;  // null when removed; owned by its object
    };
    std::vector<Item> items_;
    std::vector<Item> pending_;
    std::vector<Item> scratch_;
    bool holes_ = false;
};

}  // namespace wildhop
