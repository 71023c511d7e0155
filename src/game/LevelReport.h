#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wildhop {

class ContentLibrary;

/// One level scene at a glance, for designers: its size, what it places and how its
/// recorded playthrough fares.
struct LevelReportLine {
    std::string scene;
    int widthInTiles = 0;                   // the map's width; 0 for a scene without a map
    std::map<std::string, int> monsters;    // by kind
    std::map<std::string, int> mechanisms;  // by kind
    std::map<std::string, int> items;       // blocks, bricks, hearts, bullets, power-ups
    int coins = 0;
    int stars = 0;
    int checkpoints = 0;  // the goal is not counted
    bool recorded = false;
    /// Seconds from the start to the win (to the end of the recording when it never wins).
    double seconds = 0;
    bool passes = false;
    /// What went wrong when it does not pass ("no recording", "2 stars", "no win").
    std::string problem;
};

/// The level scenes of a content folder in the order the worlds play them (`Level1` to
/// `Level15`, `LevelBoss1`, `Level16`...): "LevelN" and "LevelBossN".
std::vector<std::string> levelSceneNames(const ContentLibrary& content);

/// Counts what a level places and plays its recording (content/playtests/SCENE.input) with
/// seed 1 from a fresh store as the executable does: with the content's ads file and the
/// long-lived services, `CurrentLevel` and five bullets set. A level passes when the win
/// (`Level<N+1>` for `LevelN`, `Boss<N>` for `LevelBossN`) comes within the recording and 600
/// frames more, with every star of a numbered level taken (`StarLevelN=3`).
std::optional<LevelReportLine> reportLevel(ContentLibrary& content, const std::string& scene);

/// "Level2  width 236  monsters BuleMushroom 2, Mushroom 2  mechanisms SinkBridge 4  items
/// Block 2, Bullets 1, PowerUp 1  coins 45 ..."
std::string formatLevelReportLine(const LevelReportLine& line);

}  // namespace wildhop
