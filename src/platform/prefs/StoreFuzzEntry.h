#pragma once

#include <cstddef>
#include <cstdint>

namespace wildhop::prefs {

/// The saved store's open path fed with arbitrary bytes: they become the store file in a
/// private folder, which is opened, written, closed and opened again. Aborts when a store that
/// could be written loses the write or the original bytes; for the fuzz target
/// (fuzz/prefs_store_fuzz.cpp) and its regression test.
void fuzzStoreOpen(const uint8_t* data, size_t size);

}  // namespace wildhop::prefs
