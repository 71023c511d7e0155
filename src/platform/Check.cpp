/*
 * Sends failed checks to one replaceable handler for the whole program; when it returns, the check
 * macro leaves the calling function.
 */
#include "platform/Check.h"

#include <cstdio>
#include <cstdlib>

namespace wildhop {

namespace {

void reportAndStopInDebug(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken invariant: %s\n", file, line, condition);
#ifndef NDEBUG
    std::abort();
#endif
}

BrokenInvariantHandler currentHandler = reportAndStopInDebug;

}  // namespace

BrokenInvariantHandler setBrokenInvariantHandler(BrokenInvariantHandler handler) {
    BrokenInvariantHandler before = currentHandler;
    // Null brings the default back, so there is always a handler to call.
    currentHandler = handler ? handler : reportAndStopInDebug;
    return before;
}

void brokenInvariant(const char* condition, const char* file, int line) {
    currentHandler(condition, file, line);
}

}  // namespace wildhop
