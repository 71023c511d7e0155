/*
 * Loads animator controllers and particle effects from JSON through AnimationLibrary and checks
 * both the playback and the error reports. The playback test reads the fixture folder, then calls
 * updateAnimators by hand, so a sprite changes only when the test steps time. The error test
 * writes one broken file at a time into a temporary folder and searches the collected error lines
 * for the expected text. It ends with the fixtures again, this time with one sprite name refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "platform/Engine.h"
#include "platform/content/AnimationLibrary.h"
#include "platform/render/AnimationSystem.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;

fs::path fixtures() {
    return fs::path(WILDHOP_SOURCE_DIR) / "tests/content/fixtures";
}

TEST(Animation, ControllerStatesFollowTheirParameters) {
    AnimationLibrary lib;
    ContentErrors errors;
    lib.load(fixtures(), errors);
    // The message is evaluated only when the assertion fails, so front() is never called on an
    // empty list.
    ASSERT_TRUE(errors.empty()) << errors.front().line();
    ASSERT_NE(lib.effect("Sparkle"), nullptr);
    EXPECT_EQ(lib.effect("Sparkle")->burst, 8);
    EXPECT_EQ(lib.effect("Sparkle")->life, (Vec2{0.4f, 0.4f}));

    Engine e;
    SceneObject& coin = e.createObject("coin");
    auto& sprite = coin.add<SpriteRenderer>();
    auto& anim = coin.add<Animator>();
    anim.controller = "Coin";
    const float dt = 1.0f / 60.0f;
    // Advances the animator alone, in steps of 1/60 s; no engine frame runs, so nothing else in
    // the scene can touch the sprite.
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            updateAnimators(e, lib, dt);
        }
    };
    step(1);
    EXPECT_EQ(sprite.sprite, "coin_0");
    // Even with the earlier step counted, 13 steps make about 0.217 s, still inside the third
    // frame's span of 0.2 to 0.3 s.
    step(12);  // 0.2 s at 10 frames a second
    EXPECT_EQ(sprite.sprite, "coin_2");
    anim.setFloat("speed", 3);
    step(1);
    EXPECT_EQ(sprite.sprite, "coin_run");
    // Going back shows coin_0, not the coin_2 reached before: the state starts over when it is
    // entered again.
    anim.setFloat("speed", 0);
    step(1);
    EXPECT_EQ(sprite.sprite, "coin_0");
    anim.setBool("isJump", true);
    step(1);
    EXPECT_EQ(sprite.sprite, "coin_jump");

    // A trigger is used up by the transition it fires; a non-looping state holds its last
    // frame and moves on only after it has played once.
    anim.setTrigger("isDie");
    // isJump is still true here, so the trigger has to take the animator out of the jump state
    // without that flag being cleared.
    step(1);
    EXPECT_EQ(sprite.sprite, "coin_pop_0");
    EXPECT_FALSE(anim.isTriggerSet("isDie"));
    step(4);
    EXPECT_EQ(sprite.sprite, "coin_pop_1");
    step(3);
    EXPECT_EQ(sprite.sprite, "coin_gone");
}

TEST(Animation, BrokenControllersAndEffectsAreReported) {
    // The file's folder and ending decide whether the text is read as a controller or as an
    // effect. The expected text is only a part of the report, which reads file, item, key,
    // message, with "-" where no single state or transition is to blame.
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    } cases[] = {
        {"animations/A.controller.json", R"({"states": {}})",
         "animations/A.controller.json: -: states: expected at least one state"},
        {"animations/A.controller.json",
         R"({"states": {"s": {"frames": ["x"]}}, "transitions": [{"from": "s", "to": "t"}]})",
         "s -> t: transitions: unknown state"},
        {"animations/A.controller.json",
         R"({"states": {"s": {"frames": ["x"]}}, "transitions": [{"from": "any", "to": "s", "when": [["nope"]]}]})",
         "unknown parameter \"nope\""},
        {"animations/A.controller.json",
         R"({"parameters": {"v": "float"}, "states": {"s": {"frames": ["x"]}}, "transitions": [{"from": "any", "to": "s", "when": [["v"]]}]})",
         "bad condition"},
        {"animations/A.controller.json",
         R"({"parameters": {"v": "number"}, "states": {"s": {"frames": ["x"]}}})",
         "parameters: v: expected \"float\", \"bool\" or \"trigger\""},
        {"animations/A.controller.json", R"({"states": {"s": {"frames": ["x"], "fps": 0}}})",
         "s: fps: expected frames per second above 0"},
        {"animations/A.controller.json",
         R"({"states": {"s": {"frames": ["x"]}}, "transitions": [{"from": 3}]})",
         "transitions: unknown state"},
        {"animations/A.controller.json", R"({"states": {"s": {"frames": ["x"], "speed": 2}}})",
         "animations/A.controller.json: s: speed: unknown key of an animator state"},
        {"animations/A.controller.json",
         R"({"states": {"s": {"frames": ["x"]}}, "transitions": [{"from": "s", "to": "s", "if": []}]})",
         "animations/A.controller.json: s -> s: if: unknown key of a transition"},
        {"animations/A.controller.json", R"({"states": {"s": {"frames": ["x"], "fps": 1e30}}})",
         "s: fps: expected frames per second above 0 and at most 1000"},
        {"animations/A.controller.json", R"({"states": {"s": {"frames": [7, "x"]}}})",
         "s: frames: expected a list of sprite names"},
        {"effects/B.effect.json", R"({"burst": 18446744073709551615})",
         "effects/B.effect.json: -: burst: bad value"},
        {"effects/B.effect.json", R"({"life": [0.5, 1e9]})",
         "effects/B.effect.json: -: life: bad value"},
        {"effects/B.effect.json", R"({"burst": -1})",
         "effects/B.effect.json: -: burst: bad value -1"},
        {"effects/B.effect.json", R"({"colour": "#fff"})",
         "colour: unknown key of a particle effect"},
    };
    // Each case gets its own folder, library and error list, so no report can carry over from the
    // case before.
    for (const auto& c : cases) {
        TempFolder folder("wildhop-anim");
        const fs::path& dir = folder.path();
        fs::create_directories(dir / "animations");
        fs::create_directories(dir / "effects");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the load below reads it.
        std::ofstream(dir / c.file) << c.text;
        AnimationLibrary lib;
        ContentErrors errors;
        lib.load(dir, errors);
        std::string all;
        for (const auto& e : errors) {
            all += e.line() + "\n";
        }
        // The lines are joined and searched, so a case passes wherever its report stands and
        // whatever else is reported beside it.
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.text << "\n" << all;
    }
    AnimationLibrary lib;
    ContentErrors errors;
    // The third argument answers whether a sprite name exists. It refuses coin_gone alone, so
    // exactly one error must come back, and the other frame names must pass.
    lib.load(fixtures(), errors, [](const std::string& s) { return s != "coin_gone"; });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line(),
              "animations/Coin.controller.json: gone: frames: no sprite named \"coin_gone\"");
}

}  // namespace
}  // namespace wildhop
