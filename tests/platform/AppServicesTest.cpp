/*
 * Checks which addresses the app hands to the platform's opener and what happens to the rest. The
 * tests build an AppServices and a DevLog, pass openAddress a string, then compare its return
 * value with what reached the opener and what was logged. An opener, and optionally an extra store
 * scheme, is installed through setOpener before the address is tried; with no opener, the address
 * is kept in opened() instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/AppServices.h"
#include "platform/DevLog.h"

namespace wildhop {
namespace {

struct AddressCase {
    const char* address;
    bool opens;
};

TEST(AppServices, OpensOnlyHttpsAddressesAndLogsEveryRefusal) {
    const AddressCase cases[] = {
        {"https://apps.wildhop.example/details?id=org.wildhop.game", true},
        {"HTTPS://apps.wildhop.example/", true},
        {"http://apps.wildhop.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"store:org.wildhop.game", false},  // no store scheme on this platform
        {"https://", false},
        {"https:///path", false},
        {"https://host/with space", false},
        {"https://host/\nInjected log line", false},
        {"", false},
        {" https://host/", false},
    };
    for (const AddressCase& c : cases) {
        AppServices app;
        DevLog log;
        int opened = 0;
        app.setOpener([&](const std::string&) {
            ++opened;
            return true;
        });
        EXPECT_EQ(app.openAddress(c.address, log), c.opens) << c.address;
        EXPECT_EQ(opened, c.opens ? 1 : 0) << c.address;
        EXPECT_EQ(log.lines().size(), c.opens ? 0u : 1u) << c.address;
        // Accepted addresses leave no lines, so this loop runs for refusals; the address with a
        // newline inside is the one that could split its entry in two.
        for (const auto& line : log.lines()) {
            EXPECT_EQ(line.find('\n'), std::string::npos) << "a refusal never forges a line";
        }
    }
}

TEST(AppServices, AStoreSchemeOpensWhereThePlatformHasOne) {
    AppServices app;
    DevLog log;
    std::string seen;
    app.setOpener(
        [&](const std::string& a) {
            seen = a;
            return true;
        },
        "store:");
    EXPECT_TRUE(app.openAddress("store:org.wildhop.game", log));
    EXPECT_EQ(seen, "store:org.wildhop.game");
    EXPECT_FALSE(app.openAddress("store:", log));
}

TEST(AppServices, WithoutAnOpenerAddressesAreOnlyRememberedAndQuitIsAskedFor) {
    AppServices app;
    DevLog log;
    app.setStorePagePrefix("https://apps.wildhop.example/details?id=");
    app.setPackageIdentifier("org.wildhop.game");
    EXPECT_TRUE(app.openAddress(app.storePage(), log));
    ASSERT_EQ(app.opened().size(), 1u);
    EXPECT_EQ(app.opened()[0], "https://apps.wildhop.example/details?id=org.wildhop.game");
    EXPECT_FALSE(app.versionText().empty());
    EXPECT_FALSE(app.quitRequested());
    app.quit();
    EXPECT_TRUE(app.quitRequested());
}

}  // namespace
}  // namespace wildhop
