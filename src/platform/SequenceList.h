#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wildhop {

/// Items kept in the order of their keys (creation order), with insertion at the end in
/// constant time and removal in logarithmic time: a removed item leaves a hole that is swept
/// once holes make up half the list. Never changed while it is being walked.
template <class T>
class SequenceList {
public:
    struct Entry {
        uint64_t key;
        T* item;  // null: a hole
    };

    void insert(uint64_t key, T* item) {
        if (entries_.empty() || entries_.back().key < key) {
            entries_.push_back({key, item});
        } else {
            auto at = std::lower_bound(entries_.begin(), entries_.end(), key, byKey);
            entries_.insert(at, {key, item});
        }
        ++live_;
    }
    /// Removes the item with `key`, if it is there.
    void erase(uint64_t key) {
        auto at = std::lower_bound(entries_.begin(), entries_.end(), key, byKey);
        if (at == entries_.end() || at->key != key || !at->item) {
            return;
        }
        at->item = nullptr;
        --live_;
        if ((entries_.size() - live_) * 2 > entries_.size()) {
            std::erase_if(entries_, [](const Entry& e) { return e.item == nullptr; });
        }
    }
    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    /// Entries in key order, holes included.
    const std::vector<Entry>& entries() const { return entries_; }
    T* firstItem() const {
        for (const Entry& e : entries_) {
            if (e.item) {
                return e.item;
            }
        }
        return nullptr;
    }

private:
    static bool byKey(const Entry& e, uint64_t key) { return e.key < key; }
    std::vector<Entry> entries_;
    size_t live_ = 0;
};

}  // namespace wildhop
