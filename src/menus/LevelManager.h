#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace wildhop {

/// The world map: one world of fifteen levels at a time with locks and best stars, the
/// coins and the world's stars, three boss boxes, the play menu that names the chosen level
/// and starts it, the free-coin button and the way back home (also the back key).
class LevelManager final : public Behaviour {
    WILDHOP_COMPONENT(LevelManager)

public:
    /// One level of the map.
    struct Level {
        /// The level's label, its number 1 to 45: also the keys "Level"/"StarLevel" + label
        /// and the scene "Level" + label.
        std::string levelText;
        /// 1 = the level is open.
        int unlock = 0;
        /// Whether the level's button reacts to taps.
        bool isInteracthable = false;
    };

    /// The number of levels on the map (three worlds of fifteen).
    static constexpr int kLevelCount = 45;
    /// The worlds of the map.
    static constexpr int kWorldCount = 3;

    /// Stars won in the shown world, as N + "/45".
    Ref<Text> totalStar;
    /// The coin count.
    Ref<Text> coinText;
    /// The play menu's title.
    Ref<Text> levelName;
    /// The shown world's title.
    Ref<Text> levelWorld;
    /// One record per level in level order (element i is level i + 1). Built with the
    /// labels 1 to 45, closed and not tappable; a level opens through its saved key.
    std::vector<Level> levelList;
    /// The level buttons; element i carries a LevelButton and goes with levelList[i].
    std::vector<Ref<SceneObject>> buttonLevelList;
    /// Hidden while the play menu is open.
    Ref<SceneObject> poster;
    /// The play menu's first star mark.
    Ref<SceneObject> star1;
    /// The play menu's second star mark.
    Ref<SceneObject> star2;
    /// The play menu's third star mark.
    Ref<SceneObject> star3;
    /// The backdrop of the play menu's stars.
    Ref<SceneObject> starBackground;
    /// The boss box picture of the play menu.
    Ref<SceneObject> boxPrice;
    /// The opened boss box picture of the play menu.
    Ref<SceneObject> boxPriceUnlock;
    /// The play menu panel.
    Ref<SceneObject> playMenu;
    /// The next-world arrow.
    Ref<SceneObject> nextButton;
    /// The previous-world arrow.
    Ref<SceneObject> previousButton;
    /// Boss boxes 1 to 3 on the map, closed look.
    std::vector<Ref<SceneObject>> boxImage;
    /// Boss boxes 1 to 3 on the map, beaten look.
    std::vector<Ref<SceneObject>> boxImageUnlocked;
    /// Element i is shown only while world i + 1 is shown.
    std::vector<Ref<SceneObject>> listWorldObjs;
    /// The fields set in the scene editor.
    void describe(Fields& f) override;
    /// The map's buttons.
    void describeOperations(Operations& ops) override;

private:
    std::string levelLoad;
    int world = 1;
    std::array<std::string, 6> listWorld{"", "World 1", "World 2", "World 3", "World 4", "World 5"};

public:
    LevelManager();

    /// The banner, level 1 open and five bullets, the saved world, coins, locks and stars,
    /// the menu music.
    void onStart() override;
    /// The back key goes home.
    void onFrame() override;

    /// Shows world `world`: arrows, title, page, stars; and saves it as "World".
    void updateButton(int world);
    /// Shows the saved coins.
    void LoadCoin();
    /// Boss boxes, level labels, locks, taps and stars from the saved keys.
    void FillList();
    /// A level button was tapped: the play menu for level `level`.
    void LevelClick(const std::string& level);
    /// Starts the chosen level (or boss) behind the loading overlay.
    void LoadLevels();
    /// Closes the play menu.
    void CancelLoadLevel();
    /// The previous world (not below 1).
    void previousWorld();
    /// The next world, once 30 stars are won in the shown one (not above 3).
    void nextWorld();
    /// Boss box 1 (after level 15).
    void PlayBoss1();
    /// Boss box 2 (after level 30).
    void PlayBoss2();
    /// Boss box 3 (after level 45).
    void PlayBoss3();
    /// Free coins for a rewarded video.
    void FreeCoin();
    /// Back to the home screen.
    void BackHome();
    /// Saves every level button's unlock under its label.
    void SaveLevel();

    /// The world shown.
    int shownWorld() const { return world; }
    /// The play menu's choice ("7", "Boss2"; empty before any).
    const std::string& chosen() const { return levelLoad; }

    /// The pop of the play menu: five frames up by 0.05, five back down.
    Routine ScaleObject(Ref<SceneObject> obj);

private:
    void playBoss(int boss);
    void showTotalStars();
    void openPlayMenu();
};

}  // namespace wildhop
