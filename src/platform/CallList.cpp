// The call lists: behaviours in creation order for the per-frame and per-step calls. New
// entries wait in a pending list and join, merged by sequence, before the next walk; a
// removed entry leaves a hole that the same settling sweeps up, so walking never shifts.

#include "platform/CallList.h"

#include <algorithm>

namespace wildhop {

// ---- CallList -----------------------------------------------------------------------

void CallList::add(Behaviour& b) {
    pending_.push_back({b.sequence_, &b});
}

void CallList::remove(Behaviour& b) {
    for (auto& p : pending_) {
        if (p.behaviour == &b) {
            p.behaviour = nullptr;
            holes_ = true;
            return;
        }
    }
    auto it = std::lower_bound(items_.begin(), items_.end(), b.sequence_,
                               [](const Item& i, uint64_t s) { return i.sequence < s; });
    if (it != items_.end() && it->behaviour == &b) {
        it->behaviour = nullptr;
        holes_ = true;
    }
}

void CallList::settle() {
    if (holes_) {
        std::erase_if(items_, [](const Item& i) { return i.behaviour == nullptr; });
        std::erase_if(pending_, [](const Item& i) { return i.behaviour == nullptr; });
        holes_ = false;
    }
    if (pending_.empty()) {
        return;
    }
    auto bySequence = [](const Item& a, const Item& b) { return a.sequence < b.sequence; };
    std::sort(pending_.begin(), pending_.end(), bySequence);
    if (items_.empty() || items_.back().sequence < pending_.front().sequence) {
        items_.insert(items_.end(), pending_.begin(), pending_.end());
    } else {
        scratch_.clear();
        std::merge(items_.begin(), items_.end(), pending_.begin(), pending_.end(),
                   std::back_inserter(scratch_), bySequence);
        items_.swap(scratch_);
    }
    pending_.clear();
}

}  // namespace wildhop
