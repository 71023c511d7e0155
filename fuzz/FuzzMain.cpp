// A libFuzzer target over one of the content harnesses, picked at build time by name
// (fuzz/CMakeLists.txt builds one executable per harness).

#include <cstdlib>
#include <string_view>

#include "FuzzHarness.h"

namespace {

wildhop::fuzz::Entry entry() {
    static const wildhop::fuzz::Entry chosen = [] {
        for (const auto& t : wildhop::fuzz::targets()) {
            if (std::string_view(t.name) == WILDHOP_FUZZ_TARGET) {
                return t.entry;
            }
        }
        std::abort();
    }();
    return chosen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    entry()(data, size);
    return 0;
}
