// A headless run with the same seed, inputs and content repeats exactly: Level1's recorded
// playthrough twice in one process, each from an empty store. Anything left behind by the
// first run (class-wide instances, handle slots, caches) would show up as a difference.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/ScriptedInput.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 1400;

struct Pose {
    Vec3 position;
    Quat rotation;
    bool operator==(const Pose& o) const {
        // Exactly the same bits, not nearly the same.
        return position.x == o.position.x && position.y == o.position.y &&
               position.z == o.position.z && rotation.x == o.rotation.x &&
               rotation.y == o.rotation.y && rotation.z == o.rotation.z &&
               rotation.w == o.rotation.w;
    }
};

struct RecordedRun {
    std::vector<std::pair<std::string, int32_t>> saved;
    std::vector<Pose> playerPoses;  // one a frame
};

RecordedRun playLevel1() {
    RecordedRun run;
    const fs::path content = fs::path(WILDHOP_SOURCE_DIR) / "content";
    ContentLibrary lib(content, gameComponents());
    Engine e;
    e.random().reseed(1);
    lib.registerScenes(e.scenes());
    lib.settings().apply(e);
    std::string error;
    auto script = ScriptedInput::load((content / "playtests/Level1.input").string(), error);
    EXPECT_TRUE(script) << error;
    if (!script) {
        return run;
    }
    script->attach(e);
    EXPECT_TRUE(e.openScene("Level1"));
    for (int i = 0; i < kFrames; ++i) {
        e.runFrame();
        if (SceneObject* player = e.findByName("Player")) {
            run.playerPoses.push_back(
                {player->transform().position(), player->transform().rotation()});
        }
    }
    run.saved = e.prefs().entries();
    return run;
}

TEST(Determinism, Level1RecordedRunRepeatsExactlyInOneProcess) {
    const RecordedRun first = playLevel1();
    const RecordedRun second = playLevel1();
    ASSERT_FALSE(first.saved.empty());
    EXPECT_EQ(first.saved, second.saved);
    ASSERT_EQ(first.playerPoses.size(), second.playerPoses.size());
    ASSERT_GT(first.playerPoses.size(), 100u);
    for (size_t i = 0; i < first.playerPoses.size(); ++i) {
        ASSERT_TRUE(first.playerPoses[i] == second.playerPoses[i]) << "frame " << i + 1;
    }
}

}  // namespace
}  // namespace wildhop
