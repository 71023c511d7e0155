#include "platform/prefs/StoreFuzzEntry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/DevLog.h"
#include "platform/SqlitePrefStore.h"

namespace wildhop::prefs {

namespace fs = std::filesystem;

namespace {

// One folder for the whole process, emptied before each input.
class FuzzFolder {
public:
    FuzzFolder() {
        std::string pattern = (fs::temp_directory_path() / "wildhop-store-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~FuzzFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const fs::path& emptied() {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(path_, ec)) {
            fs::remove_all(entry.path(), ec);
        }
        return path_;
    }

private:
    fs::path path_;
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void fuzzStoreOpen(const uint8_t* data, size_t size) {
    static FuzzFolder folder;
    const fs::path dir = folder.emptied();
    const fs::path path = dir / "prefs.sqlite3";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary) << bytes;

    constexpr const char* kProbeKey = "FuzzProbe";
    DevLog log;
    {
        auto store = SqlitePrefStore::open(path, log);
        if (store->pathUnusable()) {
            std::abort();  // a regular file in a folder of our own is always usable
        }
        for (const auto& [key, value] : store->entries()) {
            store->setInt(key, value == INT32_MAX ? 0 : value + 1);
        }
        store->setInt(kProbeKey, 7);
        store->endFrame();
        store->flush();
        if (!store->isPersistent()) {
            return;  // said so at start; nothing more to check
        }
    }
    // Whatever the bytes were, they are still somewhere: in place, or set aside whole.
    const std::string kept = fs::exists(path.string() + ".corrupt-1")
                                 ? readAll(path.string() + ".corrupt-1")
                                 : std::string();
    if (!kept.empty() && kept != bytes) {
        std::abort();
    }
    auto reopened = SqlitePrefStore::open(path, log);
    if (reopened->getInt(kProbeKey, 0) != 7) {
        std::abort();  // a write the store took was lost
    }
}

}  // namespace wildhop::prefs
