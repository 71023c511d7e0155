#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/prefs/StoreFuzzEntry.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;

// The store fuzzer's seeds and every input it ever crashed on go through its entry again; it
// aborts on a lost write, so getting through is the check.
TEST(StoreFuzzEntry, SeedsAndKeptCrashCasesOpenAndKeepTheirWrites) {
    const fs::path root = WILDHOP_SOURCE_DIR;
    std::vector<std::string> inputs = {"", "SQLite format 3", std::string(100, '\0')};
    for (const fs::path& dir : {root / "fuzz/seeds/prefs_store", root / "tests/fuzz/prefs_store"}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            std::ifstream in(entry.path(), std::ios::binary);
            inputs.emplace_back(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
        }
    }
    EXPECT_GE(inputs.size(), 8u) << "the seeds are missing";
    for (const std::string& bytes : inputs) {
        prefs::fuzzStoreOpen(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
}

}  // namespace
}  // namespace wildhop
