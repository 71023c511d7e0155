/*
 * Checks that WILDHOP_CHECK_OR_RETURN reports a false condition as source text to the installed
 * handler and leaves the function at once, with a value or from a void function.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Check.h"

namespace wildhop {
namespace {

std::string lastBroken;

void remember(const char* condition, const char*, int) {
    lastBroken = condition;
}

int halve(int even) {
    WILDHOP_CHECK_OR_RETURN(even % 2 == 0, -1);
    return even / 2;
}

void countUpTo(int limit, int& counter) {
    WILDHOP_CHECK_OR_RETURN(limit >= 0);
    counter = limit;
}

TEST(Check, ABrokenInvariantIsReportedAndTheCallReturnsSafely) {
    // The handler is shared by the whole process, so the old one is kept and put back at the end.
    BrokenInvariantHandler before = setBrokenInvariantHandler(remember);
    lastBroken.clear();
    EXPECT_EQ(halve(8), 4);
    EXPECT_EQ(lastBroken, "");
    EXPECT_EQ(halve(7), -1);
    EXPECT_EQ(lastBroken, "even % 2 == 0");
    int counter = 3;
    countUpTo(-1, counter);
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(lastBroken, "limit >= 0");
    setBrokenInvariantHandler(before);
}

}  // namespace
}  // namespace wildhop
