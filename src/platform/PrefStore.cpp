/*
 * Implements the in-memory preference store on an ordered map, where writes take effect at once
 * and nothing needs flushing.
 */
#include "platform/PrefStore.h"

namespace wildhop {

int32_t MemoryPrefStore::getInt(std::string_view key, int32_t fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void MemoryPrefStore::setInt(std::string_view key, int32_t value) {
    // Looking up by view first means a std::string is built only for a new key.
    if (const auto it = values_.find(key); it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
}

bool MemoryPrefStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryPrefStore::deleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
}

void MemoryPrefStore::deleteAll() {
    values_.clear();
}

std::vector<std::pair<std::string, int32_t>> MemoryPrefStore::entries() const {
    // Copies the pairs in map order, which gives the sorting by key.
    return {values_.begin(), values_.end()};
}

}  // namespace wildhop
