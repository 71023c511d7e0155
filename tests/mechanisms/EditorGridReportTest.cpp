/*
 * Builds a one-scene content folder on disk, loads it through ContentLibrary and checks the lines
 * offGridObjects returns for it. The fixture starts from an emptied folder holding a copied
 * settings.json and an empty scenes folder, and the test writes its scene there before
 * constructing the library on it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "game/GameComponents.h"
#include "mechanisms/EditorGridReport.h"
#include "platform/content/ContentLibrary.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;

class GridContent : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = folder_.path() / "content";
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        fs::copy_file(fs::path(WILDHOP_SOURCE_DIR) / "tests/content/fixtures/settings.json",
                      dir_ / "settings.json");
    }
    void write(const std::string& rel, const std::string& text) {
        // An ofstream does not create missing folders, so the parent has to exist before the file
        // is opened.
        fs::create_directories((dir_ / rel).parent_path());
        std::ofstream(dir_ / rel, std::ios::binary) << text;
    }
    TempFolder folder_{"wildhop-grid"};
    fs::path dir_;
};

// Objects with a grid are reported where their world position is off it, children through
// their parents; objects without a grid never are.
TEST_F(GridContent, ReportsEachObjectOffItsGridOnce) {
    write("scenes/Grid.scene.json", R"({"objects": [
        {"name": "OnGrid", "position": [2, 3], "components": [{"type": "EditorGrid"}]},
        {"name": "Off", "position": [2.5, 3], "components": [{"type": "EditorGrid"}]},
        {"name": "HalfGrid", "position": [0.5, 1.5],
         "components": [{"type": "EditorGrid", "cell_size": 0.5}]},
        {"name": "NoGrid", "position": [0.3, 0.3]},
        {"name": "Parent", "position": [0.25, 0], "children": [
            {"name": "Child", "position": [1, 1], "components": [{"type": "EditorGrid"}]}]}
    ]})");
    ContentLibrary content(dir_, gameComponents());
    const std::vector<std::string> lines = offGridObjects(content);
    // Stops the test on a wrong count, because the checks below index both entries.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(
        lines[0].find(
            "scenes/Grid.scene.json: Off: EditorGrid.cell_size: off its grid of 1: at (2.5, 3), "
            "snaps to (2, 3)"),
        std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("Parent/Child"), std::string::npos) << lines[1];
    // The child's own position (1, 1) is on a grid of 1; the parent's 0.25 puts its world x at
    // 1.25.
    EXPECT_NE(lines[1].find("at (1.25, 1)"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace wildhop
