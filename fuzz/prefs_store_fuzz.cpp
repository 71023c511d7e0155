// The saved store's open path: any bytes as the store file (see fuzzStoreOpen).

#include <cstddef>
#include <cstdint>

#include "platform/prefs/StoreFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wildhop::prefs::fuzzStoreOpen(data, size);
    return 0;
}
