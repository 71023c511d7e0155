#pragma once

#include <string_view>

namespace wildhop {

/// One line about the front-end itself (a missing sprite, no sound device) on stderr. These
/// stay out of the development log, which holds the game's own lines.
void frontEndNote(std::string_view line);

}  // namespace wildhop
