#pragma once

#include <filesystem>

namespace wildhop {

/// The game's data folder: $XDG_DATA_HOME/wildhop, else $HOME/.local/share/wildhop (created).
std::filesystem::path userDataDir();

/// The default saved-store file: <userDataDir()>/prefs.sqlite3.
std::filesystem::path defaultPrefsPath();

}  // namespace wildhop
