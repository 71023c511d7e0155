#pragma once

// Broken invariants inside the runtime (a programmer's error, never bad content): an assert in
// debug builds, and a safe return in release builds, so a player's game carries on.
//
//     WILDHOP_CHECK_OR_RETURN(body != nullptr);          // in a void function
//     WILDHOP_CHECK_OR_RETURN(index < size, nullptr);    // returns the value given

namespace wildhop {

/// Called when a check fails; the default prints the condition and its place, and in debug
/// builds stops the program. Tests may replace it to see that a check fired.
using BrokenInvariantHandler = void (*)(const char* condition, const char* file, int line);
BrokenInvariantHandler setBrokenInvariantHandler(BrokenInvariantHandler handler);
void brokenInvariant(const char* condition, const char* file, int line);

}  // namespace wildhop

#define WILDHOP_CHECK_OR_RETURN(condition, ...)                         \
    do {                                                                \
        if (!(condition)) [[unlikely]] {                                \
            ::wildhop::brokenInvariant(#condition, __FILE__, __LINE__); \
            return __VA_ARGS__;                                         \
        }                                                               \
    } while (false)
