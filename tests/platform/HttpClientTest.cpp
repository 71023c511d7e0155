/*
 * Checks which addresses HttpClient accepts and how its downloads end, using a real server on this
 * machine. The client works while the engine runs: get starts a request, and its callback arrives
 * as frames go by, so fetch keeps running frames until an answer is stored. The tests then look at
 * the result for success, refusal, size, time and redirect limits, and at shutdown during a
 * download.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/LocalHttpServer.h"

namespace wildhop::testing {
namespace {

TEST(HttpClient, OnlySecureAddressesOrThisMachineAreFetched) {
    struct Case {
        const char* address;
        bool allowed;
    };
    // Plain http is allowed for the loopback host alone, and the whole host counts:
    // 127.0.0.1.wildhop.test begins like a loopback address but is a remote name.
    const Case cases[] = {
        {"https://updates.wildhop.test/version.json", true},
        {"HTTPS://updates.wildhop.test/v", true},
        {"http://127.0.0.1:8080/doc", true},
        {"http://127.1.2.3/doc", true},
        {"http://localhost/doc", true},
        {"http://[::1]:9/doc", true},
        {"http://updates.wildhop.test/version.json", false},
        {"http://127.0.0.1.wildhop.test/doc", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://127.0.0.1/doc", false},
        {"https://", false},
        {"", false},
        {"https://updates.wildhop.test/a b", false},
        {"https://updates.wildhop.test/\n", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HttpClient::allowedAddress(c.address), c.allowed) << c.address;
    }
}

/// Runs frames until the GET of `address` completes; the answer and the thread it came on.
struct Fetched {
    HttpResult result;
    std::thread::id thread;
};

std::optional<Fetched> fetch(Engine& e, const std::string& address, HttpLimits limits = {},
                             int maxFrames = 1200) {
    std::optional<Fetched> got;
    e.http().get(
        address,
        [&](const HttpResult& r) {
            // Copies the result, as the reference is a parameter of this callback, and notes the
            // thread so a test can compare it with its own.
            got = Fetched{r, std::this_thread::get_id()};
        },
        limits);
    for (int i = 0; i < maxFrames && !got; ++i) {
        e.runFrame();
        // The pause gives the transfer real time to progress. With 1200 frames the loop lasts at
        // least 1.2 s, well past the 400 ms limit used below.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return got;
}

TEST(HttpClient, DeliversTheBodyOnTheMainThreadBetweenFrames) {
    LocalHttpServer server;
    server.serve("/doc", R"({"ok": 1})");
    Engine e;
    auto got = fetch(e, server.address("/doc"));
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->result.ok) << got->result.error;
    EXPECT_EQ(got->result.status, 200);
    EXPECT_EQ(got->result.body, R"({"ok": 1})");
    EXPECT_EQ(got->thread, std::this_thread::get_id());
}

TEST(HttpClient, ErrorsForMissingHugeSlowAndRefusedAnswers) {
    LocalHttpServer server;
    server.serve("/doc", "{}");
    struct Case {
        std::string path;
        bool ok;
        const char* error;  // a part of the error line
    };
    // The huge body has 102402 bytes against a limit of 65536. From /hop/2 the path is /hop/1,
    // /hop/0, /doc, three redirects; /hop/3 needs a fourth. The slow error is cut to imeout so
    // that either case of its first letter matches.
    const Case cases[] = {
        {"/missing", false, "HTTP status 404"},
        {"/huge", false, "larger than 65536 bytes"},
        {"/slow/1000", false, "imeout"},
        {"/hop/2", true, ""},  // three redirects are followed
        {"/hop/3", false, "more than 3 redirects"},
        {"/to?where=file:///etc/passwd", false, "redirect to a refused address"},
        {"/to?where=https://127.0.0.1/doc", false, "redirect to a refused address"},
        {"/to?where=http://updates.wildhop.test/doc", false, "redirect to a refused address"},
    };
    Engine e;
    HttpLimits quick;  // the slow answer runs out of time; the others are far inside
    quick.totalTimeoutMs = 400;
    for (const Case& c : cases) {
        bool slow = c.path.starts_with("/slow/");
        auto got = fetch(e, server.address(c.path), slow ? quick : HttpLimits{});
        // An empty optional means no callback came within the frame limit, which differs from a
        // callback that reports an error.
        ASSERT_TRUE(got) << c.path;
        EXPECT_EQ(got->result.ok, c.ok) << c.path << ": " << got->result.error;
        // An empty expected text is found at position 0, so the successful row passes here too.
        EXPECT_NE(got->result.error.find(c.error), std::string::npos)
            << c.path << ": " << got->result.error;
    }
}

TEST(HttpClient, ARefusedAddressIsAnsweredWithoutARequest) {
    Engine e;
    auto got = fetch(e, "file:///etc/passwd");
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->result.ok);
    // The refusal still goes through the callback, but no transfer is left running behind it.
    EXPECT_EQ(e.http().running(), 0u);
}

TEST(HttpClient, AnEngineThatEndsMidDownloadEndsAtOnce) {
    LocalHttpServer server;
    auto started = std::chrono::steady_clock::now();
    {
        // The inner block destroys the engine before the clock is read. The server is declared
        // outside, so its own shutdown is not part of the measured time.
        Engine e;
        bool called = false;
        e.http().get(server.address("/slow/3000"), [&](const HttpResult&) { called = true; });
        e.runFrames(3);
        EXPECT_FALSE(called);
    }
    // The answer would take 3000 ms, so staying under 2500 shows the engine did not wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2500));
}

}  // namespace
}  // namespace wildhop::testing
