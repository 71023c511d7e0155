#include "platform/DataPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace wildhop {

namespace {

namespace fs = std::filesystem;

// The value of environment variable `name` when it is set to an absolute path; the XDG rules say
// relative values are to be ignored.
fs::path absoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

// The home folder from the password database, for sessions started without $HOME.
fs::path homeFromPasswd() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return {};
    }
    return fs::path(found->pw_dir);
}

}  // namespace

fs::path userDataDir() {
    fs::path base = absoluteFromEnv("XDG_DATA_HOME");
    if (base.empty()) {
        fs::path home = absoluteFromEnv("HOME");
        if (home.empty()) {
            home = homeFromPasswd();
        }
        if (home.empty()) {
            // No home at all (a bare service account): keep the data beside the temp files rather
            // than in whatever folder the game was started from.
            std::error_code ec;
            home = fs::temp_directory_path(ec);
        }
        base = home / ".local" / "share";
    }
    fs::path dir = base / "wildhop";
    // A folder that cannot be created shows up later, when the saved store fails to open there.
    std::error_code ec;
    if (fs::create_directories(dir, ec)) {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    return dir;
}

fs::path defaultPrefsPath() {
    return userDataDir() / "prefs.sqlite3";
}

}  // namespace wildhop
