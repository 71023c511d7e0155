/*
 * Prints a prefixed line; the explicit length matters because a string_view need not be
 * null-terminated.
 */
#include "platform/sdl/FrontEndNote.h"

#include <cstdio>

namespace wildhop {

void frontEndNote(std::string_view line) {
    std::fprintf(stderr, "wildhop: %.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace wildhop
