/*
 * Builds a full world map in code and checks how it turns saved integers into locks, stars, boxes
 * and labels, and how taps turn back into saved values, ad requests and scene loads. The saved
 * keys are the shared state: a test seeds them, creates the Map, and runs one frame so that the
 * map reads them. From there it calls the map's handlers directly or taps a button. A level or
 * boss is first chosen, which opens the play menu, and only then does LoadLevels store it and
 * start the load. Two parameterized suites cover the boss boxes and the play button.
 */
#include <gtest/gtest.h>

#include <string>

#include "control/LevelScene.h"
#include "menus/LevelButton.h"
#include "menus/LevelManager.h"
#include "menus/MenuScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace wildhop {
namespace {

using namespace testing;

/// The world map with all 45 level buttons, three pages, three boss boxes and the play
/// menu. The map is started by the first frame; keys to read on start are set before it.
struct Map {
    explicit Map(Engine& engine) : e(engine) {
        // Level2 has no scene here, and the MissingLevel2 case of PlayButton depends on that gap.
        // Registering it would make that case load a level instead of staying on the map.
        addMarkedScenes(
            e, {"LevelManager", "Home", "Level1", "Level7", "Level16", "LevelBoss1", "LevelBoss2"});
        e.openScene("LevelManager");
        addSoundService(e);
        addLoadingScreen(e);
        SceneObject& o = e.createObject("Map");
        map = &o.add<LevelManager>();
        map->totalStar = &label(e, "TotalStar");
        map->coinText = &label(e, "CoinText");
        map->levelName = &label(e, "LevelName");
        map->levelWorld = &label(e, "LevelWorld");
        map->poster = &e.createObject("Poster");
        SceneObject& menu = hidden(e, "PlayMenu");
        // The stars, backdrop and price boxes below hang under this hidden menu. The tests read
        // their own active flag through shown(), not whether a parent hides them, so each can be
        // checked separately from the menu.
        map->playMenu = &menu;
        map->starBackground = &hidden(e, "StarBackground", &menu);
        map->star1 = &hidden(e, "MenuStar1", &menu);
        map->star2 = &hidden(e, "MenuStar2", &menu);
        map->star3 = &hidden(e, "MenuStar3", &menu);
        map->boxPrice = &hidden(e, "BoxPrice", &menu);
        // Each box picture has its own name, so a test can tell whether the menu still shows its
        // own picture or one taken over from a world's box.
        map->boxPrice->add<Image>().sprite = "menu/closed";
        map->boxPriceUnlock = &hidden(e, "BoxPriceUnlock", &menu);
        map->boxPriceUnlock->add<Image>().sprite = "menu/open";
        map->nextButton = &e.createObject("NextButton");
        map->previousButton = &e.createObject("PreviousButton");
        for (int w = 1; w <= 3; ++w) {
            SceneObject& page = e.createObject("Page" + std::to_string(w));
            // Pages and both box lists are filled in world order, so world w sits at index w - 1
            // in all three.
            map->listWorldObjs.push_back(&page);
            SceneObject& closed =
                e.createObject("BoxClosed" + std::to_string(w), &page.transform());
            closed.add<Image>().sprite = "box/closed" + std::to_string(w);
            SceneObject& open = hidden(e, "BoxOpen" + std::to_string(w), &page);
            open.add<Image>().sprite = "box/open" + std::to_string(w);
            map->boxImage.push_back(&closed);
            map->boxImageUnlocked.push_back(&open);
        }
        for (int n = 1; n <= 45; ++n) {
            SceneObject& b = e.createObject("LevelButton" + std::to_string(n));
            b.setTag("LevelButton");
            // Buttons start out untappable with the lock showing, so an open level in a test is
            // the map's doing and not the fixture's.
            b.add<Button>().interactable = false;
            auto& lb = b.add<LevelButton>();
            SceneObject& number = hidden(e, "Number", &b);
            // The number's text and the unlocked marker are the same object. A closed level
            // therefore has its number written but hidden, which is why the first test expects the
            // text on all 45 buttons and the marker on level 1 alone.
            lb.levelText = &number.add<Text>();
            lb.levelUnLock = &number;
            lb.levelLock = &e.createObject("Lock", &b.transform());
            lb.levelUnlocked = &hidden(e, "Open", &b);
            lb.star1 = &hidden(e, "Star1", &b);
            lb.star2 = &hidden(e, "Star2", &b);
            lb.star3 = &hidden(e, "Star3", &b);
            map->buttonLevelList.push_back(&b);
        }
    }
    // Takes the level number from 1 to 45, not an index: button(16) reads entry 15. There is no
    // range check.
    LevelButton& button(int n) const {
        return *map->buttonLevelList[static_cast<size_t>(n - 1)]->get<LevelButton>();
    }
    Button& tapTarget(int n) const {
        return *map->buttonLevelList[static_cast<size_t>(n - 1)]->get<Button>();
    }
    // Adds up the three active flags, so two stars give 1 + 1 + 0 = 2. It tells how many stars
    // show, not which ones.
    int starsUnder(int n) const {
        const LevelButton& b = button(n);
        return shown(b.star1) + shown(b.star2) + shown(b.star3);
    }
    int menuStars() const { return shown(map->star1) + shown(map->star2) + shown(map->star3); }
    Engine& e;
    LevelManager* map = nullptr;
};

// Nothing is saved beforehand, so these values are the defaults that the map itself writes in its
// first frame.
TEST(LevelManager, FirstStartOpensLevelOneWithFiveBulletsInWorldOne) {
    Engine e;
    MenuAdsSpy ads;
    Map m(e);
    e.runFrame();
    EXPECT_EQ(e.prefs().getInt("Level1"), 1);
    EXPECT_EQ(e.prefs().getInt("Bullet"), 5);
    EXPECT_EQ(e.prefs().getInt("World"), 1);
    EXPECT_EQ(m.map->totalStar->text, "0/45");
    EXPECT_EQ(m.map->levelWorld->text, "World 1");
    EXPECT_EQ(m.map->coinText->text, "0");
    EXPECT_FALSE(shown(m.map->previousButton));
    EXPECT_TRUE(shown(m.map->nextButton));
    EXPECT_TRUE(shown(m.map->listWorldObjs[0]));
    EXPECT_FALSE(shown(m.map->listWorldObjs[1]) || shown(m.map->listWorldObjs[2]));
    EXPECT_EQ(ads.bannersShown.size(), 1u);
    EXPECT_EQ(timesPlayed(e, 13), 1);
    for (int n = 1; n <= 45; ++n) {
        const LevelButton& b = m.button(n);
        // Only level 1 may be open on a first start. The lock must be the exact opposite of the
        // open picture, so a button never shows both or neither.
        const bool open = n == 1;
        EXPECT_EQ(b.levelText->text, std::to_string(n));
        EXPECT_EQ(shown(b.levelLock), !open) << n;
        EXPECT_EQ(shown(b.levelUnlocked), open) << n;
        EXPECT_EQ(shown(b.levelUnLock), open) << n;
        EXPECT_EQ(b.unLock, open ? 1 : 0) << n;
        EXPECT_EQ(m.tapTarget(n).interactable, open) << n;
        EXPECT_EQ(m.starsUnder(n), 0) << n;
    }
}

TEST(LevelManager, LocksStarsAndCoinsComeFromTheSavedKeys) {
    Engine e;
    e.prefs().setInt("Coin", 345);
    e.prefs().setInt("Level2", 1);
    e.prefs().setInt("Level3", 1);
    e.prefs().setInt("StarLevel1", 3);
    e.prefs().setInt("StarLevel2", 2);
    e.prefs().setInt("StarLevel3", 1);
    e.prefs().setInt("StarLevel9", 2);  // stars of a closed level still show
    // The saved stars above add up to 3 + 2 + 1 + 2 = 8, yet the label must read 12/45: the total
    // comes from its own key and is not summed from the levels.
    e.prefs().setInt("TotalStars1", 12);
    e.prefs().setInt("Boss2", 1);
    Map m(e);
    e.runFrame();
    EXPECT_EQ(m.map->coinText->text, "345");
    EXPECT_EQ(m.map->totalStar->text, "12/45");
    EXPECT_EQ(m.starsUnder(1), 3);
    EXPECT_EQ(m.starsUnder(2), 2);
    EXPECT_EQ(m.starsUnder(3), 1);
    EXPECT_EQ(m.starsUnder(4), 0);
    EXPECT_EQ(m.starsUnder(9), 2);
    EXPECT_TRUE(m.tapTarget(3).interactable);
    EXPECT_FALSE(m.tapTarget(4).interactable);
    for (int k = 0; k < 3; ++k) {
        // Boss2 is the only box key set, and boss 2 sits at index 1, so just that world shows the
        // open picture and the other two stay closed.
        EXPECT_EQ(shown(m.map->boxImageUnlocked[static_cast<size_t>(k)]), k == 1);
        EXPECT_EQ(shown(m.map->boxImage[static_cast<size_t>(k)]), k != 1);
    }
    // The map is already running, so the new amount reaches the label only through the LoadCoin
    // call that follows.
    e.prefs().setInt("Coin", 375);  // the ad orchestrator's free coins
    m.map->LoadCoin();
    EXPECT_EQ(m.map->coinText->text, "375");
}

// Moving forward is gated by the stars of the world being left, not of the one being entered: 29
// in world 1 is refused, 30 passes, and the 30 in world 2 then opens world 3.
TEST(LevelManager, WorldArrowsNeedThirtyStarsAndStayWithinOneToThree) {
    Engine e;
    e.prefs().setInt("TotalStars1", 29);
    e.prefs().setInt("TotalStars2", 30);
    Map m(e);
    e.runFrame();
    m.map->previousWorld();
    EXPECT_EQ(m.map->shownWorld(), 1);
    m.map->nextWorld();
    EXPECT_EQ(m.map->shownWorld(), 1);
    EXPECT_TRUE(e.log().contains("Not enough 30 stars"));
    // The key is changed after the refusal and the next call succeeds, so the map must read the
    // star count on each attempt and not keep the value from its start.
    e.prefs().setInt("TotalStars1", 30);
    m.map->nextWorld();
    EXPECT_EQ(m.map->shownWorld(), 2);
    EXPECT_EQ(e.prefs().getInt("World"), 2);
    EXPECT_EQ(m.map->totalStar->text, "30/45");
    EXPECT_EQ(m.map->levelWorld->text, "World 2");
    EXPECT_TRUE(shown(m.map->listWorldObjs[1]));
    EXPECT_FALSE(shown(m.map->listWorldObjs[0]));
    EXPECT_TRUE(shown(m.map->previousButton));
    m.map->nextWorld();
    EXPECT_EQ(m.map->shownWorld(), 3);
    EXPECT_FALSE(shown(m.map->nextButton));
    // TotalStars3 was never saved, and a missing count reads as zero.
    EXPECT_EQ(m.map->totalStar->text, "0/45");
    m.map->nextWorld();
    EXPECT_EQ(m.map->shownWorld(), 3);
    // Three steps back from world 3 go to 2, then 1, then stay at 1. World 3 has no stars, so
    // going back must not ask for any.
    m.map->previousWorld();
    m.map->previousWorld();
    m.map->previousWorld();
    EXPECT_EQ(m.map->shownWorld(), 1);
    EXPECT_EQ(e.prefs().getInt("World"), 1);
}

TEST(LevelManager, ReopensOnTheLastWorldAndClampsAStrangeOne) {
    // Values outside 1 to 3 go to the nearest end: 7 becomes 3 and 0 becomes 1. The corrected
    // number is also written back. No stars are saved, so reopening on world 2 or 3 does not
    // repeat the thirty-star check of the arrows.
    for (auto [stored, expected] :
         {std::pair{3, 3}, std::pair{2, 2}, std::pair{7, 3}, std::pair{0, 1}}) {
        Engine e;
        e.prefs().setInt("World", stored);
        Map m(e);
        e.runFrame();
        EXPECT_EQ(m.map->shownWorld(), expected) << stored;
        EXPECT_EQ(e.prefs().getInt("World"), expected) << stored;
    }
}

TEST(LevelManager, TappingALevelOpensThePlayMenuWithItsNameAndStars) {
    Engine e;
    MenuAdsSpy ads;
    e.prefs().setInt("World", 2);
    e.prefs().setInt("Level16", 1);
    e.prefs().setInt("StarLevel16", 2);
    e.prefs().setInt("StarLevel1", 3);
    Map m(e);
    e.runFrame();
    m.tapTarget(4).tap();  // closed: nothing
    EXPECT_FALSE(shown(m.map->playMenu));
    m.tapTarget(16).tap();
    EXPECT_TRUE(shown(m.map->playMenu));
    EXPECT_FALSE(shown(m.map->poster));
    // The level number runs on across worlds, so level 16 in world 2 reads 2-16 and not 2-1.
    EXPECT_EQ(m.map->levelName->text, "World 2-16");
    EXPECT_TRUE(shown(m.map->starBackground));
    EXPECT_EQ(m.menuStars(), 2);
    EXPECT_EQ(m.map->chosen(), "16");
    // A count of one also shows that the tap on the closed level left the banner alone.
    EXPECT_EQ(ads.bannersHidden.size(), 1u);
    // The pop: ten frames, back to where it started.
    e.runFrames(5);
    EXPECT_GT(m.map->playMenu->transform().localScale().x, 1.2f);
    // Together with the five frames before, this makes eleven, one more than the pop lasts, so the
    // scale must have settled at 1 again.
    e.runFrames(6);
    EXPECT_NEAR(m.map->playMenu->transform().localScale().x, 1.0f, 1e-5f);
    // Level 1 over it shows three; a level with none shows none but keeps the backdrop.
    m.map->LevelClick("1");
    EXPECT_EQ(m.menuStars(), 3);
    // LevelClick is called directly, past the button's interactable flag, so it opens the menu
    // even for level 5, which is closed. Going from three stars to none also checks that the old
    // stars are cleared.
    m.map->LevelClick("5");
    EXPECT_EQ(m.menuStars(), 0);
    EXPECT_TRUE(shown(m.map->starBackground));
    m.map->CancelLoadLevel();
    EXPECT_FALSE(shown(m.map->playMenu) || shown(m.map->starBackground));
    EXPECT_TRUE(shown(m.map->poster));
    // One banner came from the map's start and the second from closing the menu, which brings back
    // the one hidden by the tap.
    EXPECT_EQ(ads.bannersShown.size(), 2u);
}

struct BossCase {
    const char* name;
    // Boss k belongs to the last level of its fifteen: 1 to 15, 2 to 30, 3 to 45.
    int boss;
    int lastLevel;
    bool opened;        // "LevelBoss" + k
    const char* price;  // the menu's box pictures after the tap
    const char* priceOpen;
};

// GoogleTest finds this overload by the argument's type and prints the case name in failures in
// place of the raw bytes of the struct.
void PrintTo(const BossCase& c, std::ostream* os) {
    *os << c.name;
}

class BossBox : public ::testing::TestWithParam<BossCase> {};

// Both conditions are tried alone first, each on a fresh engine so that no key carries over, and
// must leave the menu shut. Only with both set may the boss menu open.
TEST_P(BossBox, NeedsItsLastLevelOpenWithAStar) {
    const BossCase& c = GetParam();
    // The three boss handlers share one signature, so a member pointer lets the same test body run
    // for each of them.
    void (LevelManager::*play)() = c.boss == 1   ? &LevelManager::PlayBoss1
                                   : c.boss == 2 ? &LevelManager::PlayBoss2
                                                 : &LevelManager::PlayBoss3;
    {
        // Open but without a star, then a star but closed: nothing either time.
        Engine e;
        e.prefs().setInt("Level" + std::to_string(c.lastLevel), 1);
        Map m(e);
        e.runFrame();
        (m.map->*play)();
        EXPECT_FALSE(shown(m.map->playMenu));
        Engine e2;
        e2.prefs().setInt("StarLevel" + std::to_string(c.lastLevel), 3);
        Map m2(e2);
        e2.runFrame();
        (m2.map->*play)();
        EXPECT_FALSE(shown(m2.map->playMenu));
    }
    Engine e;
    e.prefs().setInt("Level" + std::to_string(c.lastLevel), 1);
    e.prefs().setInt("StarLevel" + std::to_string(c.lastLevel), 1);
    if (c.opened) {
        e.prefs().setInt("LevelBoss" + std::to_string(c.boss), 1);
    }
    Map m(e);
    e.runFrame();
    (m.map->*play)();
    EXPECT_TRUE(shown(m.map->playMenu));
    EXPECT_EQ(m.map->levelName->text, "Boss");
    EXPECT_TRUE(shown(m.map->boxPrice));
    // The closed price box shows for every boss, while the open one appears only if the LevelBoss
    // key is set.
    EXPECT_EQ(shown(m.map->boxPriceUnlock), c.opened);
    EXPECT_FALSE(shown(m.map->starBackground)) << "a boss shows no stars";
    EXPECT_EQ(m.map->boxPrice->get<Image>()->sprite, c.price);
    EXPECT_EQ(m.map->boxPriceUnlock->get<Image>()->sprite, c.priceOpen);
    EXPECT_EQ(m.map->chosen(), "Boss" + std::to_string(c.boss));
}

// Boss 1 keeps the menu's own pictures, while bosses 2 and 3 take over those of their world's box.
// The open picture is taken over only once the boss is opened, so the unopened Boss2 case still
// expects menu/open.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BossBox,
    ::testing::Values(BossCase{"Boss1", 1, 15, true, "menu/closed", "menu/open"},
                      BossCase{"Boss2", 2, 30, false, "box/closed2", "menu/open"},
                      BossCase{"Boss2Opened", 2, 30, true, "box/closed2", "box/open2"},
                      BossCase{"Boss3Opened", 3, 45, true, "box/closed3", "box/open3"}),
    [](const auto& info) { return info.param.name; });

struct PlayCase {
    const char* name;
    const char* choice;
    const char* scene;
    // The value expected in CurrentLevel after play: the level number, or the negated boss number,
    // so boss 2 is stored as -2.
    int currentLevel;
};

void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayButton : public ::testing::TestWithParam<PlayCase> {};

TEST_P(PlayButton, StoresTheLevelAndLoadsItsScene) {
    const PlayCase& c = GetParam();
    Engine e;
    // 33 matches none of the levels played here, so finding it afterwards proves that a refused
    // load did not touch the key.
    e.prefs().setInt("CurrentLevel", 33);
    const std::string choice = c.choice;
    const bool boss = choice.starts_with("Boss");
    if (boss) {
        // The last character is the boss number, so "Boss2" gives 15 * 2 = 30. This works only for
        // one-digit bosses.
        const int last = 15 * (choice.back() - '0');
        e.prefs().setInt("Level" + std::to_string(last), 1);
        e.prefs().setInt("StarLevel" + std::to_string(last), 1);
    }
    Map m(e);
    e.runFrame();
    if (boss) {
        (choice == "Boss1" ? m.map->PlayBoss1() : m.map->PlayBoss2());
    } else {
        m.map->LevelClick(choice);
    }
    m.map->LoadLevels();
    // Read before any frame runs: the level must be stored by the call itself, ahead of the scene
    // change.
    EXPECT_EQ(e.prefs().getInt("CurrentLevel"), c.currentLevel);
    e.runFrames(framesFor(e, 1.0f) + 3);
    EXPECT_EQ(e.sceneName(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, PlayButton,
    ::testing::Values(PlayCase{"Level7", "7", "Level7", 7},
                      PlayCase{"Level16", "16", "Level16", 16},
                      PlayCase{"Boss1", "Boss1", "LevelBoss1", -1},
                      PlayCase{"Boss2", "Boss2", "LevelBoss2", -2},
                      // No such scene yet: the map stays and the level is not remembered.
                      PlayCase{"MissingLevel2", "2", "LevelManager", 33}),
    [](const auto& info) { return info.param.name; });

// One press must both set the InviteAds flag and send exactly one rewarded request.
TEST(LevelManager, FreeCoinAsksForARewardedVideoFromTheMap) {
    Engine e;
    MenuAdsSpy ads;
    Map m(e);
    e.runFrame();
    m.map->FreeCoin();
    EXPECT_EQ(e.prefs().getInt("InviteAds"), 1);
    EXPECT_EQ(ads.rewarded.size(), 1u);
}

TEST(LevelManager, BackKeyGoesHomeAndHidesTheBanner) {
    Engine e;
    MenuAdsSpy ads;
    Map m(e);
    e.runFrame();
    e.input().setKey(Key::Back, true);
    m.map->onFrame();
    // The banner must go as soon as back is handled, not when the home scene arrives about a
    // second later.
    EXPECT_EQ(ads.bannersHidden.size(), 1u);
    // Releasing the key keeps the frames of the load from seeing a second press.
    e.input().setKey(Key::Back, false);
    e.runFrames(framesFor(e, 1.0f) + 3);
    EXPECT_EQ(e.sceneName(), "Home");
}

// The map is changed in both directions, opening 6 and closing 5, because SaveLevel has to write
// zeros as well as ones.
TEST(LevelManager, SaveLevelStoresEveryButtonsUnlockUnderItsLabel) {
    Engine e;
    e.prefs().setInt("Level5", 1);
    Map m(e);
    e.runFrame();
    m.button(6).unLock = 1;
    m.button(5).unLock = 0;
    m.map->SaveLevel();
    EXPECT_EQ(e.prefs().getInt("Level6"), 1);
    // The default of -1 tells a stored 0 from a missing key. With the usual default, both would
    // read as 0.
    EXPECT_EQ(e.prefs().getInt("Level5", -1), 0);
    EXPECT_EQ(e.prefs().getInt("Level45", -1), 0);
}

}  // namespace
}  // namespace wildhop
