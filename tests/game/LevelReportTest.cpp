/*
 * Checks the level report against the game's own content: the order of the levels, the counts of
 * what a level places, and whether its recorded playthrough wins. The tests load a ContentLibrary,
 * ask reportLevel for one level's line and compare its fields, and in places the text that
 * formatLevelReportLine makes of it. Tests that need broken or invented levels work on a copy of
 * the content in a temporary folder, changed before the library is opened on it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "game/GameComponents.h"
#include "game/LevelReport.h"
#include "platform/content/ContentLibrary.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(WILDHOP_SOURCE_DIR) / "content";

TEST(LevelReport, ListsLevelsInTheOrderTheWorldsPlayThem) {
    ContentLibrary content(kContent, gameComponents());
    const std::vector<std::string> levels = levelSceneNames(content);
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front(), "Level1");
    // Gives a level's place in the list; a name that is not there gives levels.size(), past every
    // real place.
    auto at = [&](const std::string& name) {
        return std::find(levels.begin(), levels.end(), name) - levels.begin();
    };
    EXPECT_LT(at("Level2"), at("LevelBoss1"));
    EXPECT_LT(at("LevelBoss1"), at("LevelBoss2"));
    for (const auto& name : levels) {
        // rfind with position 0 can match only at the start, so this tests for the prefix.
        // LevelManager has that prefix too, which is why it is ruled out by name.
        EXPECT_EQ(name.rfind("Level", 0), 0u) << name;
        EXPECT_NE(name, "LevelManager");
    }
}

TEST(LevelReport, CountsWhatTheFirstLevelPlacesAndPlaysItsRecording) {
    ContentLibrary content(kContent, gameComponents());
    const auto line = reportLevel(content, "Level1");
    ASSERT_TRUE(line);
    // These numbers mirror the Level1 scene as it is built now, so moving or adding objects there
    // means changing them here.
    EXPECT_EQ(line->widthInTiles, 124);
    EXPECT_EQ(line->monsters, (std::map<std::string, int>{{"Mushroom", 2}}));
    EXPECT_TRUE(line->mechanisms.empty());
    EXPECT_EQ(line->coins, 12);
    EXPECT_EQ(line->stars, 3);
    EXPECT_EQ(line->checkpoints, 1) << "the goal is not a checkpoint";
    EXPECT_TRUE(line->passes) << line->problem;
    EXPECT_GT(line->seconds, 10);
    EXPECT_LT(line->seconds, 30);
    const std::string shown = formatLevelReportLine(*line);
    EXPECT_NE(shown.find("Level1"), std::string::npos);
    EXPECT_NE(shown.find("Mushroom 2"), std::string::npos);
    EXPECT_NE(shown.find("passes"), std::string::npos);
    EXPECT_FALSE(reportLevel(content, "Home")) << "not a level";
}

// A recording cut short never wins, and a level without one says so.
TEST(LevelReport, ARecordingThatDoesNotWinOrIsMissingFails) {
    TempFolder folder("wildhop-level-report");
    const fs::path dir = folder.path() / "content";
    // The copy lets the recordings be cut and removed without touching the real content.
    fs::copy(kContent, dir, fs::copy_options::recursive);
    {
        // Keeps only the first four lines of the recording. The enclosing block closes both files,
        // so the shortened text is fully written before the library reads it.
        std::ifstream in(kContent / "playtests" / "Level1.input");
        std::ofstream out(dir / "playtests" / "Level1.input");
        std::string l;
        for (int i = 0; i < 4 && std::getline(in, l); ++i) {
            out << l << "\n";
        }
    }
    fs::remove(dir / "playtests" / "LevelBoss1.input");
    ContentLibrary content(dir, gameComponents());
    const auto cut = reportLevel(content, "Level1");
    ASSERT_TRUE(cut);
    EXPECT_FALSE(cut->passes);
    EXPECT_EQ(cut->problem, "no win");
    EXPECT_NE(formatLevelReportLine(*cut).find("FAILS: no win"), std::string::npos);
    const auto missing = reportLevel(content, "LevelBoss1");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->passes);
    EXPECT_FALSE(missing->recorded);
    EXPECT_EQ(missing->problem, "no recording");
    // A missing recording fails the level, but what it places is still counted.
    EXPECT_EQ(missing->monsters, (std::map<std::string, int>{{"Boss1", 1}}));
}

// The behaviours that move platforms also move clouds, bushes and a thrown banana: only a
// touchable object counts, and a spinning one is no rocker. Blocks, bricks and pickups are
// items.
TEST(LevelReport, CountsMoversOnlyWhereThePlayerCanTouchThem) {
    TempFolder folder("wildhop-level-report-movers");
    const fs::path dir = folder.path() / "content";
    fs::copy(kContent, dir, fs::copy_options::recursive);
    {
        std::ofstream out(dir / "scenes" / "Level77.scene.json");
        // The kind comes from the component, not the object's name: the stretching Plank counts as
        // Stretch and the Chaser as AutoRun. Shuttle has its collider only on a child, and that is
        // enough. Cloud, Bush and Sign have none and are left out, as is Spinner, whose isNormal
        // makes it spin.
        out << R"({"objects": [
            {"name": "Lift", "components": [{"type": "BoxCollider", "size": [3, 0.4]},
                {"type": "Translate", "minY": 1, "maxY": 4}]},
            {"name": "Cloud", "components": [{"type": "Translate", "minY": 9, "maxY": 10}]},
            {"name": "Shuttle", "components": [{"type": "TranslateControl", "minX": 1, "maxX": 4}],
             "children": [{"name": "Plank", "components": [{"type": "BoxCollider"}]}]},
            {"name": "Plank", "components": [{"type": "BoxCollider", "size": [3, 0.4]},
                {"type": "ScaleControl", "scaleMin": 0.4, "scaleMax": 1.2}]},
            {"name": "Bush", "components": [{"type": "ScaleControl", "scaleMin": 1, "scaleMax": 1.1}]},
            {"name": "SeeSaw", "components": [{"type": "BoxCollider"}, {"type": "RotateControl"}]},
            {"name": "Spinner", "components": [{"type": "CircleCollider"},
                {"type": "RotateControl", "isNormal": true}]},
            {"name": "Sign", "components": [{"type": "RotateControl"}]},
            {"name": "Chaser", "components": [{"type": "BoxCollider"}, {"type": "RunnerLevel", "speed": 0.05}]},
            {"prefab": "Brick"}, {"prefab": "Brick", "position": [3, 0]}, {"prefab": "ItemHeart"}
        ]})";
    }
    ContentLibrary content(dir, gameComponents());
    const auto line = reportLevel(content, "Level77");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->mechanisms,
              (std::map<std::string, int>{
                  {"AutoRun", 1}, {"Lift", 1}, {"Rocker", 1}, {"Shuttle", 1}, {"Stretch", 1}}))
        << formatLevelReportLine(*line);
    // Items are counted per prefab, and ItemHeart is listed as Heart.
    EXPECT_EQ(line->items, (std::map<std::string, int>{{"Brick", 2}, {"Heart", 1}}));
    EXPECT_NE(formatLevelReportLine(*line).find("items Brick 2, Heart 1"), std::string::npos);
    EXPECT_EQ(line->problem, "no recording");
}

// A designer's promise for the worlds: every level is its own mix of monster and mechanism
// kinds, and every recorded run passes in 40 to 120 seconds (the first level may be short).
TEST(LevelReport, EveryLevelHasItsOwnMixAndARunOf40To120Seconds) {
    ContentLibrary content(kContent, gameComponents());
    // Maps each mix to the first level that has it.
    std::map<std::string, std::string> levelOfMix;
    for (const std::string& scene : levelSceneNames(content)) {
        SCOPED_TRACE(scene);
        const auto line = reportLevel(content, scene);
        ASSERT_TRUE(line);
        EXPECT_TRUE(line->passes) << formatLevelReportLine(*line);
        // Boss fights and Level1 may be shorter than 40 s, but the upper limit holds for them too.
        const bool fight = scene.rfind("LevelBoss", 0) == 0;
        if (!fight && scene != "Level1") {
            EXPECT_GE(line->seconds, 40);
        }
        EXPECT_LE(line->seconds, 120);
        // Only the kinds go in, not how many, so two levels that differ just in numbers count as
        // the same mix. The maps are sorted, so equal kinds give equal text, and the bars keep
        // monsters apart from mechanisms: Level1, with mushrooms and no mechanisms, gives
        // "Mushroom | | ".
        std::string mix;
        for (const auto* byKind : {&line->monsters, &line->mechanisms}) {
            for (const auto& [kind, n] : *byKind) {
                mix += kind + " ";
            }
            mix += "| ";
        }
        // emplace leaves an existing entry alone, so on a repeat fresh is false and at points to
        // the earlier level, which the message names.
        const auto [at, fresh] = levelOfMix.emplace(mix, scene);
        EXPECT_TRUE(fresh) << "the same mix as " << at->second << ": " << mix;
    }
}

}  // namespace
}  // namespace wildhop
