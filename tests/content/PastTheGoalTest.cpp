#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "content/FixtureContent.h"
#include "control/LevelDesignCheck.h"
#include "game/GameComponents.h"
#include "platform/content/ContentLibrary.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = fs::path(WILDHOP_SOURCE_DIR) / "content";

struct Placed {
    const char* type;
    double x, y;
    const char* name = "";
};

/// A content folder of the game's prefabs with one scene, "Fixture", on a flat map 40 tiles
/// wide: the player starts at `startX` and the map places `things`.
class PastTheGoalTest : public ::testing::Test {
protected:
    void SetUp() override { testing::copyGameContent(dir()); }

    const fs::path& dir() const { return folder_.path(); }

    void write(double startX, const std::vector<Placed>& things) {
        constexpr int kWidth = 40, kHeight = 8;
        json data = json::array(), objects = json::array();
        for (int row = 0; row < kHeight; ++row) {
            for (int col = 0; col < kWidth; ++col) {
                data.push_back(row == kHeight - 1 ? 1 : 0);  // the ground row, its top at y 1
            }
        }
        int id = 1;
        for (const Placed& p : things) {
            objects.push_back(testing::mapPoint(id++, p.type, p.x, p.y, kHeight, p.name));
        }
        const json map = testing::groundMap(kWidth, kHeight, data, objects);
        std::ofstream(dir() / "levels/fixture.tmj") << map.dump();
        json scene = {{"map", "levels/fixture.tmj"},
                      {"objects", {{{"prefab", "Player"}, {"position", {startX, 1.5}}}}}};
        std::ofstream(dir() / "scenes/Fixture.scene.json") << scene.dump();
    }

    std::vector<std::string> warnings() {
        ContentLibrary content(dir(), gameComponents());
        ContentErrors errors;
        auto scene = content.describeScene("Fixture", errors);
        EXPECT_TRUE(scene && errors.empty()) << (errors.empty() ? "" : errors.front().line());
        return scene ? levelDesignWarnings(*scene) : std::vector<std::string>{};
    }

private:
    TempFolder folder_{"wildhop-past-goal"};
};

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) {
        all += l + "\n";
    }
    return all;
}

TEST_F(PastTheGoalTest, NamesEveryPickupBlockAndMechanismBeyondTheGoalInTheWayOfPlay) {
    // Played rightwards: the goal at 20. Before it, and right behind it within a player's
    // width, nothing is reported; nor is scenery past it (a swaying bush has no collider) or
    // the ground itself.
    write(2, {{"Goal", 20.5, 1, "Target"},
              {"Coin", 12.5, 1.5},
              {"Coin", 21.5, 1.5},  // touched on the way into the goal
              {"SwayingBush", 30, 1},
              {"Coin", 25.5, 1.5},
              {"Star", 26.5, 3.5},
              {"ItemBullet", 27.5, 1.5},
              {"QuestionBlock", 29.5, 4.5},
              {"Brick", 31.5, 4.5},
              {"TetheredWeight", 35, 1},
              {"Saw", 37, 1.6}});
    const std::vector<std::string> lines = warnings();
    const std::array<const char*, 7> expected = {
        "Coin (id 5): position: at (25.5, 1.5), past the goal \"Target\" at (20.5, 1)",
        "Star (id 6): position: at (26.5, 3.5), past the goal",
        "ItemBullet (id 7): position: at (27.5, 1.5), past the goal",
        "(id 8): position: at (29.5, 4.5), past the goal",
        "Brick (id 9): position: at (31.5, 4.5), past the goal",
        "TetheredWeight (id 10): position: at (35, 1), past the goal",
        "Saw (id 11): position: at (37, 1.6), past the goal"};
    ASSERT_EQ(lines.size(), expected.size()) << joined(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("levels/fixture.tmj: ", 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << joined(lines);
    }

    // The same things with the player starting on the far side play leftwards, so nothing
    // lies beyond the goal; what stood before the goal now lies past it.
    write(38, {{"Goal", 20.5, 1, "Target"}, {"Coin", 12.5, 1.5}, {"Coin", 25.5, 1.5}});
    const std::vector<std::string> leftwards = warnings();
    ASSERT_EQ(leftwards.size(), 1u) << joined(leftwards);
    EXPECT_NE(leftwards[0].find("Coin (id 2): position: at (12.5, 1.5), past the goal"),
              std::string::npos)
        << leftwards[0];

    // A level without a goal has nothing to be past.
    write(2, {{"Coin", 25.5, 1.5}});
    EXPECT_TRUE(warnings().empty());
}

TEST_F(PastTheGoalTest, TheContentCheckPrintsTheLinesButStillPasses) {
    write(2, {{"Goal", 20.5, 1, "Target"}, {"ItemHeart", 30.5, 1.5}});
    const std::string command =
        std::string(WILDHOP_BINARY) + " --check-content --content " + dir().string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 512> chunk{};
    while (fgets(chunk.data(), static_cast<int>(chunk.size()), pipe)) {
        out += chunk.data();
    }
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("levels/fixture.tmj: ItemHeart (id 2): position: at (30.5, 1.5), past the "
                       "goal \"Target\" at (20.5, 1): the level is won before a player meets it\n"
                       "1 thing past the goal (warning)\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("content OK"), std::string::npos) << out;
}

TEST(PastTheGoal, NoLevelOfTheGamePlacesAnythingBeyondItsGoal) {
    // Every pickup, block and mechanism of a level is meant to be met on the way.
    ContentLibrary content(kContent, gameComponents());
    const std::vector<std::string> lines = levelDesignWarnings(content);
    EXPECT_TRUE(lines.empty()) << joined(lines);
}

}  // namespace
}  // namespace wildhop
