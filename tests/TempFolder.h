#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace wildhop {

/// A fresh folder of its own under the system temp folder, removed with everything in it
/// afterwards. Tests run side by side (and in several checkouts at once), so a fixed name
/// would let one test's files land in another's.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "wildhop-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ec);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace wildhop
