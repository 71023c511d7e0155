// The saved store's open path fed with arbitrary file bytes: whatever the file holds, opening
// never crashes, keeps what it can read, and the store plays and saves on.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/DevLog.h"
#include "platform/SqlitePrefStore.h"

namespace fs = std::filesystem;

namespace {

/// A folder of its own for the store's files, removed when the process ends.
struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "wildhop-store-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

const fs::path& folder() {
    static const Folder dir;
    return dir.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder(), ec)) {
        fs::remove_all(e.path(), ec);
    }
    fs::path path = folder() / "prefs.sqlite3";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    wildhop::DevLog log;
    auto store = wildhop::SqlitePrefStore::open(path, log);
    for (const auto& [key, value] : store->entries()) {
        store->setInt(key, value == INT32_MAX ? 0 : value + 1);  // no signed overflow
    }
    store->setInt("FuzzKey", 7);
    store->endFrame();
    store->flushWithin(std::chrono::milliseconds(200));
    return 0;
}
