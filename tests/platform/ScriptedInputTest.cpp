/*
 * Checks a text format that feeds key and button events to the engine by frame number, one event
 * per line. Parsing yields a script, or fails and fills an error string with source, line and
 * reason; the script is then attached to an Engine and plays as frames run. Parsing sees no
 * engine, so a button name that matches nothing is logged and listed later instead of failing the
 * parse.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/ui/Button.h"

namespace wildhop {
namespace {

TEST(ScriptedInput, BadLinesNameTheSourceAndLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"x left down", "in:1: \"x\" is not a frame number"},
        {"\n\n3 jump down", "in:3: \"jump\" is neither a key"},
        {"3 left sideways", "in:1: key left needs \"down\" or \"up\""},
        {"3 left down now", "in:1: unexpected \"now\""},
        {"3 tap", "in:1: tap needs the name of a button object"},
        {"-1 left down", "in:1: \"-1\" is not a frame number"},
        {"99999999999999999999 up down", "in:1: \"99999999999999999999\" is not a frame number"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptedInput::parse(c.text, "in", error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
    }
    std::string error;
    EXPECT_FALSE(ScriptedInput::load("/nonexistent/file.input", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(ScriptedInput, KeysLandInTheirFrameAndButtonsAfterTheUpdates) {
    std::string error;
    // Lines need not be in frame order: frame 4 stands before frame 3 here. A button name may
    // contain spaces.
    auto script = ScriptedInput::parse(
        "# a comment\n2 right down\n4 right up\n3 tap Jump Button\n3 up down\n3 up up\n", "in",
        error);
    ASSERT_TRUE(script) << error;
    Engine e;
    SceneObject& button = e.createObject("Jump Button");
    std::vector<std::string> seen;
    button.add<Button>().onTap.push_back(
        [&] { seen.push_back("tap@" + std::to_string(e.time().frameCount())); });
    script->attach(e);
    std::vector<std::string> keys;
    for (int i = 0; i < 5; ++i) {
        e.runFrame();
        Input& in = e.input();
        // U marks a key that went down and up within one frame: both edges are reported though it
        // is no longer held. Frame 3 reads "3:RU" because Right is still down from frame 2.
        std::string s = std::to_string(e.time().frameCount()) + ":";
        s += in.held(Key::Right) ? "R" : "-";
        s += in.pressed(Key::Right) ? "p" : "";
        s += in.released(Key::Right) ? "r" : "";
        s += in.pressed(Key::Up) && in.released(Key::Up) && !in.held(Key::Up) ? "U" : "";
        keys.push_back(s);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"1:-", "2:Rp", "3:RU", "4:-r", "5:-"}));
    EXPECT_EQ(seen, std::vector<std::string>{"tap@3"});
}

TEST(ScriptedInput, ButtonsHonourInteractableAndMissingOnesAreLogged) {
    std::string error;
    auto script = ScriptedInput::parse("1 press Fire\n1 release Fire\n2 tap Ghost\n", "in", error);
    ASSERT_TRUE(script);
    Engine e;
    auto& fire = e.createObject("Fire").add<Button>();
    int presses = 0, releases = 0;
    fire.onPress.push_back([&] { ++presses; });
    fire.onRelease.push_back([&] { ++releases; });
    fire.interactable = false;
    script->attach(e);
    e.runFrames(3);
    EXPECT_EQ(presses + releases, 0);
    EXPECT_TRUE(e.log().contains("Scripted input: no active button named \"Ghost\""));
}

TEST(ScriptedInput, BytesThatAreNotTextAreShownEscapedInOneLine) {
    std::string error;
    // The backslash is itself escaped, as \x5c, so a shown \x01 cannot be confused with those four
    // characters typed in a script.
    EXPECT_FALSE(
        ScriptedInput::parse(std::string_view("1 left down\n\x01\xff\\q up\n"), "in", error));
    EXPECT_EQ(error, "in:2: \"\\x01\\xff\\x5cq\" is not a frame number");
    EXPECT_FALSE(ScriptedInput::parse("1 " + std::string(5000, 'k') + " down", "in", error));
    EXPECT_LT(error.size(), 200u) << "a long word is cut in the message";
}

TEST(ScriptedInput, NamesThatNoObjectEverHadAreReported) {
    std::string error;
    auto script = ScriptedInput::parse("1 tap Fire\n2 tap Ghost\n3 tap Later\n", "in", error);
    ASSERT_TRUE(script) << error;
    Engine e;
    e.createObject("Fire").add<Button>();
    script->attach(e);
    // The script reaches "Ghost" in frame 2 and finds nothing; "Later" is created next, in time
    // for frame 3.
    e.runFrames(2);
    e.createObject("Later");  // not a button, but an object of that name was there
    e.runFrames(3);
    EXPECT_EQ(script->namesNeverFound(), std::vector<std::string>{"Ghost"});
}

}  // namespace
}  // namespace wildhop
