/*
 * Draws small levels as text and checks which design problems are reported for them. check() turns
 * a drawing into a map file inside a temporary copy of the game's content, loads the scene that
 * names this map, and returns the lines from levelDesignProblems. SetUp has to write that scene
 * file first. The test then compares the returned lines with the expected ones, by count and by
 * position, so the order of the report matters too.
 */
#include <gtest/gtest.h>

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

// Small maps drawn in text, each placed on the game's own prefabs: '#' ground, 'S' a star,
// 'T' the goal "Target", 'o' a brick, 'p' a spring pad. The player starts at (2, 2.5), on
// the ground row that every map has at its bottom.
struct Case {
    const char* name;
    std::vector<std::string> map;
    std::vector<std::string> expected;  // parts of the lines, one a line, in order
    json extra = json::array();         // more map objects: {"type", "x", "y"} in world units
};

class LevelDesignCheckTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        testing::copyGameContent(dir());
        // The stream is a temporary, so the file is closed at the end of the statement, before
        // anything reads it. The map it names is written later, by check().
        std::ofstream(dir() / "scenes/Fixture.scene.json")
            << R"({"map": "levels/fixture.tmj", "objects": [{"prefab": "Player", "position": [2, 2.5]}]})";
    }

    const fs::path& dir() const { return folder_.path(); }

    std::vector<std::string> check(const Case& c) {
        // The map needs at least one row, and its rows must share one length: the first row sets
        // the width by which the others are indexed.
        const int height = static_cast<int>(c.map.size());
        const int width = static_cast<int>(c.map.front().size());
        json data = json::array(), objects = json::array();
        // Ids follow the order of placing: drawn objects row by row from the top, left to right,
        // then the extras. A goal in row 1 is thus id 1 and a star in row 3 is id 2.
        int id = 1;
        auto place = [&](const std::string& type, double x, double y, const std::string& name) {
            objects.push_back(testing::mapPoint(id++, type, x, y, height, name));
        };
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < width; ++col) {
                const char ch = c.map[row][col];
                // An object's own cell gets no ground. The star in "a_star_in_the_ground" sits in
                // an empty cell closed in by '#' and still counts as buried.
                data.push_back(ch == '#' ? 1 : 0);
                // Rows count downwards but world y upwards. In a map of 10 rows, a star in row 0
                // and column 10 has bottom 9 and lands at (10.5, 9.5).
                const double x = col + 0.5, bottom = height - row - 1;
                // Stars and bricks are placed by the centre of their cell, goals and spring pads
                // by its bottom edge.
                if (ch == 'S') {
                    place("Star", x, bottom + 0.5, "");
                } else if (ch == 'T') {
                    place("Goal", x, bottom, "Target");
                } else if (ch == 'o') {
                    place("Brick", x, bottom + 0.5, "");
                } else if (ch == 'p') {
                    place("SpringPad", x, bottom, "");
                }
            }
        }
        // Extras skip the grid, so they can lie outside the map or share one place, which a
        // drawing can't express.
        for (const json& e : c.extra) {
            place(e["type"], e["x"], e["y"], "");
        }
        const json map = testing::groundMap(width, height, data, objects);
        std::ofstream(dir() / "levels/fixture.tmj") << map.dump();
        ContentLibrary content(dir(), gameComponents());
        ContentErrors errors;
        auto scene = content.describeScene("Fixture", errors);
        // EXPECT, because gtest's ASSERT macros can't be used in a function that returns a value.
        // A missing scene therefore has to give an empty list below.
        EXPECT_TRUE(scene && errors.empty()) << (errors.empty() ? "" : errors.front().line());
        return scene ? levelDesignProblems(*scene) : std::vector<std::string>{};
    }

private:
    TempFolder folder_{"wildhop-design"};
};

TEST_P(LevelDesignCheckTest, ReportsWhatNoPlaythroughCanDo) {
    const Case& c = GetParam();
    const std::vector<std::string> lines = check(c);
    std::string all;
    for (const std::string& l : lines) {
        all += l + "\n";
    }
    // Must stop the test on a mismatch, since the loop indexes both lists with one counter.
    ASSERT_EQ(lines.size(), c.expected.size()) << all;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].find(c.expected[i]), std::string::npos) << all;
        // rfind from position 0 matches only at the start of the line, so this is a prefix test.
        EXPECT_EQ(lines[i].rfind("levels/fixture.tmj: ", 0), 0u) << lines[i];
    }
}

const std::string kGround(30, '#');
const std::string kSky(30, '.');

// The names become test names, so they must be unique and hold only letters, digits and
// underscores. In the brick case the goal takes id 1 and the extras ids 2 to 4; the two bricks in
// one place give a single line, which names the later one against the earlier.
INSTANTIATE_TEST_SUITE_P(
    Maps, LevelDesignCheckTest,
    ::testing::Values(
        Case{"a_fair_level",
             {kSky, kSky, "..........S...................", kSky, "......####..........S.........",
              "..............o...........T...", kGround},
             {}},
        Case{"a_star_too_high_to_jump_to",
             {"..........S...................", kSky, kSky, kSky, kSky, kSky, kSky, kSky,
              "..........................T...", kGround},
             {"Star (id 1): position: at (10.5, 9.5), out of reach"}},
        Case{"a_spring_reaches_it",
             {"..........S...................", kSky, kSky, kSky, kSky, kSky, kSky, kSky,
              ".........p................T...", kGround},
             {}},
        Case{"a_goal_past_a_pit_too_wide",
             {kSky, kSky, "..........................T...", "####..................########"},
             {"Target (id 1): position: at (26.5, 1), out of reach"}},
        Case{"a_star_in_the_ground",
             {kSky, "..........................T...", kGround, "#######S######################",
              kGround},
             {"Star (id 2): position: at (7.5, 1.5), buried in the ground"}},
        Case{"a_brick_in_the_ground_and_two_in_one_place",
             {kSky, "...........................T..", kGround},
             {"Brick (id 2): position: at (5.5, 0.5), overlaps the solid ground",
              "Brick (id 4): position: at (12.5, 1.5), overlaps the solid Brick (id 3) at (12.5, "
              "1.5)"},
             json::array({{{"type", "Brick"}, {"x", 5.5}, {"y", 0.5}},
                          {{"type", "Brick"}, {"x", 12.5}, {"y", 1.5}},
                          {{"type", "Brick"}, {"x", 12.5}, {"y", 1.5}}})},
        Case{"a_star_outside_the_map",
             {kSky, "...........................T..", kGround},
             {"Star (id 2): position: at (-3, 1.5), outside the map of 30 by 3"},
             json::array({{{"type", "Star"}, {"x", -3}, {"y", 1.5}}})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wildhop
