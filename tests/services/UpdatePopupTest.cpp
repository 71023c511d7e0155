/*
 * Checks the update notice from download to button press: a local server hands out a JSON
 * document, UpdatePopup fetches it while frames run, and the panel opens or stays closed by
 * comparing version numbers without their dots. NoticeScene builds a new engine, orchestrator and
 * panel each time, and its answer() waits in real time for the download, then in game time for the
 * notice. The banner serves as a second witness, since it is hidden while the notice is up.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/LocalHttpServer.h"
#include "platform/ui/Button.h"
#include "services/AdsScene.h"
#include "services/UpdatePopup.h"

namespace wildhop::testing {
namespace {

/// The notice in a small scene, with the orchestrator's banner up as on the home screen.
struct NoticeScene {
    // The orchestrator runs its two start-up frames before the popup exists, and no frame runs
    // after the popup is added. A test can therefore still change preferences such as skipvs
    // between building the scene and the popup's first frame.
    explicit NoticeScene(std::string url, std::string appVersion = "1.2") {
        run.e.app().setVersionText(std::move(appVersion));
        ads = &run.start();
        ads->ShowBanner();
        SceneObject& o = run.e.createObject("UpdatePopup");
        panel = &run.e.createObject("UpdatePanel");
        panel->setActive(false);
        later = &run.e.createObject("ButtonLater", &panel->transform());
        title = &run.e.createObject("Title", &panel->transform()).add<Text>();
        content = &run.e.createObject("Content", &panel->transform()).add<Text>();
        popup = &o.add<UpdatePopup>();
        popup->jsonUrl = std::move(url);
        popup->panelupdate = panel;
        popup->ButtonLater = later;
        popup->title = title;
        popup->content = content;
    }

    /// Runs frames until the check has its answer (or gave up), then `seconds` more.
    void answer(float seconds = 0) {
        // The five seconds are real time and keep a stuck download from hanging the run. Reaching
        // the limit is no failure in itself; the expectations that follow report it.
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!popup->UrlShown() && !popup->UrlError() &&
               std::chrono::steady_clock::now() < giveUp) {
            run.e.runFrame();
            // Frames advance game time as fast as they run, while the download needs real time, so
            // each turn leaves it a little.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // Counted from the frame in which the answer was seen. The default of 0 rounds to no extra
        // frames.
        runSeconds(run.e, seconds);
    }
    bool shown() const { return panel->activeSelf(); }
    // Returns -1 for a missing key, which no stored version can equal because a number with a
    // minus sign is rejected.
    int skipvs() { return run.e.prefs().getInt("skipvs", -1); }

    AdsRun run;
    AdsManager* ads = nullptr;
    UpdatePopup* popup = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* later = nullptr;
    Text* title = nullptr;
    Text* content = nullptr;
};

// Builds a complete document, with an extra member beside "version" that the popup has to
// tolerate. The arguments are pasted in unescaped, so a quote or backslash in one would break the
// JSON.
std::string document(const std::string& name, const std::string& noskip = "no",
                     const std::string& url = "https://store.wildhop.test/game") {
    return R"({"version": {"name": ")" + name + R"(", "title": "Wildhop )" + name +
           R"(", "content": "New worlds", "url": ")" + url + R"(", "noskip": ")" + noskip +
           R"("}, "extra": [1, 2]})";
}

TEST(UpdatePopup, VersionNumbersDropTheirDots) {
    struct Case {
        const char* text;
        std::optional<int> number;
    };
    // The digits are joined and read as one int: "1.10" gives 110, more than the 20 of "2.0", and
    // "0.1.0" gives 010, which is 10. The largest int still passes and one more yields no number.
    // Any sign, space, comma or letter rejects the whole text, as does a text without digits.
    const Case cases[] = {{"1.2.3", 123},
                          {"1.10", 110},
                          {"2.0", 20},
                          {"0.1.0", 10},
                          {"7", 7},
                          {"..4.", 4},
                          {"2147483647", 2147483647},
                          {"2147483648", std::nullopt},
                          {"99999999999999999999", std::nullopt},
                          {"", std::nullopt},
                          {"...", std::nullopt},
                          {"1.2b", std::nullopt},
                          {"-1", std::nullopt},
                          {"+1", std::nullopt},
                          {" 1", std::nullopt},
                          {"1,2", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(UpdatePopup::GetNumberOnStringVS(c.text), c.number) << c.text;
    }
}

TEST(UpdatePopup, ANewerVersionOpensTheNoticeASecondLaterAndHidesTheBanner) {
    LocalHttpServer server;
    server.serve("/doc", document("1.3"));
    NoticeScene s(server.address("/doc"));
    s.answer(0.9f);
    EXPECT_TRUE(s.popup->UrlShown());
    EXPECT_FALSE(s.shown()) << "not before a second has passed";
    EXPECT_TRUE(s.run.kelvo().bannerShown());
    // Together with the 0.9 seconds before, this makes 1.1, so the two checks stand on either side
    // of the one-second delay.
    runSeconds(s.run.e, 0.2f);
    EXPECT_TRUE(s.shown());
    EXPECT_EQ(s.title->text, "Wildhop 1.3");
    EXPECT_EQ(s.content->text, "New worlds");
    EXPECT_TRUE(s.later->activeSelf());
    EXPECT_FALSE(s.run.kelvo().bannerShown());
    EXPECT_EQ(s.skipvs(), 12) << "the first run notes the app's own version";

    s.popup->OnClicLater();
    EXPECT_FALSE(s.shown());
    EXPECT_TRUE(s.run.kelvo().bannerShown());
    // Later stores nothing: 13 is still above the noted 12, whereas Skip would have raised it to
    // 13.
    EXPECT_EQ(s.skipvs(), 12);
}

struct VersionCase {
    const char* name;
    const char* appVersion;
    int skipvs;  // -1: the key is missing
    const char* announced;
    bool shown;
};

class VersionRule : public ::testing::TestWithParam<VersionCase> {};

// With the app at 1.2 and 13 skipped, an announced 1.3 gives 13, which beats 12 but not 13, so
// nothing opens; 1.4 gives 14, beats both and opens.
TEST_P(VersionRule, TheNoticeNeedsANumberAboveTheAppsAndTheSkippedOne) {
    const VersionCase& c = GetParam();
    LocalHttpServer server;
    server.serve("/doc", document(c.announced));
    NoticeScene s(server.address("/doc"), c.appVersion);
    // A negative value leaves the key unset, so the popup meets it as on a first run.
    if (c.skipvs >= 0) {
        s.run.e.prefs().setInt("skipvs", c.skipvs);
    }
    s.answer(1.2f);
    EXPECT_EQ(s.shown(), c.shown);
    EXPECT_EQ(s.run.kelvo().bannerShown(), !c.shown);
}

// FewerDigitsCountLess shows the price of dropping the dots: "1.9.1" is 191 and "2.0" only 20, so
// the later release counts as older. In the last three cases one side has no number, and without a
// number there is no notice.
INSTANTIATE_TEST_SUITE_P(
    Numbers, VersionRule,
    ::testing::Values(VersionCase{"Newer", "1.2", -1, "1.3", true},
                      VersionCase{"Equal", "1.2", -1, "1.2", false},
                      VersionCase{"Older", "1.2", -1, "1.1", false},
                      VersionCase{"SkippedThisOne", "1.2", 13, "1.3", false},
                      VersionCase{"SkippedAnOlderOne", "1.2", 13, "1.4", true},
                      VersionCase{"FewerDigitsCountLess", "1.9.1", -1, "2.0", false},
                      VersionCase{"OverflowingName", "1.2", -1, "99999999999", false},
                      VersionCase{"NotANumber", "1.2", -1, "1.3-beta", false},
                      VersionCase{"AppVersionNotANumber", "dev", -1, "1.3", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The inner block destroys the first scene before the second is built, because AdsRun's destructor
// resets the ads seam that both share. The second engine has preferences of its own, so the stored
// 13 is put in by hand.
TEST(UpdatePopup, SkipStoresTheAnnouncedNumberAndTheNextStartStaysQuiet) {
    LocalHttpServer server;
    server.serve("/doc", document("1.3"));
    {
        NoticeScene s(server.address("/doc"));
        s.answer(1.2f);
        ASSERT_TRUE(s.shown());
        s.popup->OnClicSkipVs();
        EXPECT_FALSE(s.shown());
        EXPECT_TRUE(s.run.kelvo().bannerShown());
        EXPECT_EQ(s.skipvs(), 13);
    }
    NoticeScene again(server.address("/doc"));
    again.run.e.prefs().setInt("skipvs", 13);
    again.answer(1.2f);
    EXPECT_FALSE(again.shown());
}

// With noskip "yes", Update opens the store but leaves the panel up, unlike the "no" documents,
// where it closes the panel.
TEST(UpdatePopup, ANoticeThatCannotBeSkippedHidesLaterAndStaysAfterUpdate) {
    LocalHttpServer server;
    server.serve("/doc", document("1.3", "yes"));
    NoticeScene s(server.address("/doc"));
    s.answer(1.2f);
    ASSERT_TRUE(s.shown());
    EXPECT_FALSE(s.later->activeSelf());
    s.popup->OnClicUpDate();
    EXPECT_TRUE(s.shown());
    ASSERT_EQ(s.run.e.app().opened().size(), 1u);
    EXPECT_EQ(s.run.e.app().opened()[0], "https://store.wildhop.test/game");
    s.popup->OnClicSkipVs();
    EXPECT_FALSE(s.shown()) << "Skip still closes it";
}

// The plain http address names the same host and path as the accepted one, so the scheme alone
// decides. The notice closes even though nothing is opened.
TEST(UpdatePopup, UpdateOpensOnlyASecureAddress) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)",
                            "http://store.wildhop.test/game", "intent://settings"}) {
        LocalHttpServer server;
        server.serve("/doc", document("1.3", "no", url));
        NoticeScene s(server.address("/doc"));
        s.answer(1.2f);
        ASSERT_TRUE(s.shown()) << url;
        // Cleared just before the click, so the single line expected below can only come from it.
        s.run.e.log().clear();
        s.popup->OnClicUpDate();
        EXPECT_FALSE(s.shown()) << url;
        EXPECT_TRUE(s.run.e.app().opened().empty()) << url;
        ASSERT_EQ(s.run.e.log().lines().size(), 1u) << url;
        EXPECT_NE(s.run.e.log().lines()[0].find("Refused"), std::string::npos)
            << s.run.e.log().lines()[0];
    }
}

struct BadDocumentCase {
    const char* name;
    std::string body;
};

class BadDocument : public ::testing::TestWithParam<BadDocumentCase> {};

// UrlShown() reports a finished download, not a usable document, so it is true here. The wait runs
// past the one-second delay, by which time a notice would have opened.
TEST_P(BadDocument, ShowsNoNotice) {
    LocalHttpServer server;
    server.serve("/doc", GetParam().body);
    NoticeScene s(server.address("/doc"));
    s.answer(1.2f);
    EXPECT_TRUE(s.popup->UrlShown()) << "the download itself worked";
    EXPECT_FALSE(s.shown());
    EXPECT_TRUE(s.run.kelvo().bannerShown());
}

// Leaves one member out of an otherwise valid document. Its version 1.3 is above the app's 1.2, so
// only the gap can keep the notice closed. A name that matches no member removes nothing.
std::string without(const std::string& member) {
    std::string all[][2] = {{"name", "1.3"},
                            {"title", "T"},
                            {"content", "C"},
                            {"url", "https://store.wildhop.test/game"},
                            {"noskip", "no"}};
    std::string out = R"({"version": {)";
    bool first = true;
    for (const auto& m : all) {
        if (m[0] != member) {
            // The separator goes before each member but the first one written, so leaving out
            // "name" does not produce a leading comma.
            out += (first ? "" : ", ") + ("\"" + m[0] + "\": \"" + m[1] + "\"");
            first = false;
        }
    }
    return out + "}}";
}

// NameNotAString holds 13 as a bare number, which would beat the app's 12 if it were accepted; its
// type alone rules it out.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadDocument,
    ::testing::Values(BadDocumentCase{"NotJson", "<html>update!</html>"},
                      BadDocumentCase{"NotAnObject", "[1, 2, 3]"},
                      BadDocumentCase{"NoVersion", R"({"name": "1.3"})"},
                      BadDocumentCase{"VersionNotAnObject", R"({"version": "1.3"})"},
                      BadDocumentCase{"NameNotAString", R"({"version": {"name": 13, "title": "T",
                        "content": "C", "url": "https://store.wildhop.test/game",
                        "noskip": "no"}})"},
                      BadDocumentCase{"NoName", without("name")},
                      BadDocumentCase{"NoTitle", without("title")},
                      BadDocumentCase{"NoContent", without("content")},
                      BadDocumentCase{"NoUrl", without("url")},
                      BadDocumentCase{"NoNoskip", without("noskip")}),
    [](const auto& info) { return std::string(info.param.name); });

// One server answers all three paths, but each gets a new scene, so an error flag or log line
// cannot come from the path before.
TEST(UpdatePopup, DownloadFailuresLogLinkErrorAndShowNothing) {
    LocalHttpServer server;
    for (const char* path : {"/missing", "/huge", "/to?where=file:///etc/passwd"}) {
        NoticeScene s(server.address(path));
        s.answer(1.2f);
        EXPECT_TRUE(s.popup->UrlError()) << path;
        EXPECT_FALSE(s.popup->UrlShown()) << path;
        EXPECT_TRUE(s.run.e.log().contains("link error")) << path;
        EXPECT_FALSE(s.shown()) << path;
    }
}

// The limit is shorter than the server's silence, so a fetch that blocked a frame would exceed it.
TEST(UpdatePopup, ASlowServerNeverHoldsUpAFrame) {
    LocalHttpServer server;
    NoticeScene s(server.address("/slow/1500"));
    auto started = std::chrono::steady_clock::now();
    s.run.e.runFrames(30);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1200))
        << "the frames ran while the server was still silent";
    EXPECT_FALSE(s.popup->UrlShown());
    s.answer();
    EXPECT_TRUE(s.popup->UrlShown()) << "the answer came later";
    EXPECT_FALSE(s.shown());
}

// An empty address counts as an error but, unlike a failed download, logs nothing. The app's own
// version is noted all the same, so that step does not depend on an answer.
TEST(UpdatePopup, NoAddressFetchesNothing) {
    NoticeScene s("");
    s.run.e.runFrames(3);
    EXPECT_TRUE(s.popup->UrlError());
    EXPECT_FALSE(s.popup->UrlShown());
    EXPECT_EQ(s.run.e.http().running(), 0u);
    EXPECT_FALSE(s.run.e.log().contains("link error"));
    EXPECT_EQ(s.skipvs(), 12);
}

}  // namespace
}  // namespace wildhop::testing
