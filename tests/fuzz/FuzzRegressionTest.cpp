#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzHarness.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;

/// Every input the fuzzers ever crashed on (tests/fuzz/<target>/) and every content file
/// that seeds them go through the same harness again; under the sanitizers, a return of an
/// old crash fails here.
TEST(FuzzRegression, EveryKeptCaseAndSeedRunsThroughItsHarness) {
    fs::path root = WILDHOP_SOURCE_DIR;
    size_t replayed = 0;
    for (const auto& target : fuzz::targets()) {
        for (const fs::path& dir :
             {root / "tests/fuzz" / target.name, root / "content" / target.seeds}) {
            std::error_code ec;
            std::vector<fs::path> files;
            if (fs::is_regular_file(dir, ec)) {
                files.push_back(dir);
            } else if (fs::is_directory(dir, ec)) {
                for (const auto& e : fs::directory_iterator(dir)) {
                    if (e.is_regular_file()) {
                        files.push_back(e.path());
                    }
                }
            }
            for (const auto& file : files) {
                SCOPED_TRACE(std::string(target.name) + ": " + file.string());
                std::ifstream in(file, std::ios::binary);
                std::string bytes((std::istreambuf_iterator<char>(in)), {});
                target.entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
                ++replayed;
            }
        }
    }
    EXPECT_GT(replayed, 0u);
}

}  // namespace
}  // namespace wildhop
