/*
 * Runs the world map from saved keys: `onStart` restores the world and fills the buttons, and a
 * tap opens the play menu. `LevelClick` and `playBoss` both leave their choice in `levelLoad`,
 * which `LoadLevels` later turns into a scene name and a level number. The shown world lives in
 * `world` and in the store, and `updateButton` keeps the two equal. `FillList` has to run before
 * boss boxes or `SaveLevel` are used, because both rely on the unlock values it copies out of the
 * store.
 */
#include "menus/LevelManager.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "control/AdsSeam.h"
#include "control/AudioController.h"
#include "control/PrefKeys.h"
#include "control/Tags.h"
#include "control/Tracks.h"
#include "menus/LevelButton.h"
#include "menus/LoadingScreen.h"
#include "menus/MenuHelpers.h"
#include "menus/PopScale.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace wildhop {

using menus::click;
using menus::setShown;

namespace {

constexpr const char* kHomeScene = "Home";
constexpr const char* kLevelScenePrefix = "Level";
constexpr const char* kBossChoicePrefix = "Boss";
constexpr const char* kBossTitle = "Boss";
constexpr int kLevelsPerWorld = 15;
constexpr int kStarsForNextWorld = 30;
constexpr int kBossChoices = 4;  // "Boss1" to "Boss4" are numbered −1 to −4
constexpr Vec3 kPopStep{0.05f, 0.05f, 0.05f};

// Does nothing unless both objects exist and carry an Image, so the target otherwise keeps its
// present sprite.
void copyPicture(const Ref<SceneObject>& from, const Ref<SceneObject>& to) {
    const Image* source = from ? from->get<Image>() : nullptr;
    Image* target = to ? to->get<Image>() : nullptr;
    if (source && target) {
        target->sprite = source->sprite;
    }
}

// Gives a pointer into the list, or null when the index is out of range, so a list filled too
// short in the editor is tolerated. The pointer lasts only until the list changes.
template <class T>
const Ref<T>* element(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)]
                                                               : nullptr;
}

void showElement(const std::vector<Ref<SceneObject>>& list, int index, bool shown) {
    if (const Ref<SceneObject>* o = element(list, index)) {
        setShown(*o, shown);
    }
}

}  // namespace

LevelManager::LevelManager() {
    levelList.resize(kLevelCount);
    // Labels run one ahead of the index: element 0 is "1" and element 44 is "45".
    for (int i = 0; i < kLevelCount; ++i) {
        levelList[static_cast<size_t>(i)].levelText = std::to_string(i + 1);
    }
}

void LevelManager::describe(Fields& f) {
    f("totalStar", totalStar);
    f("coinText", coinText);
    f("levelName", levelName);
    f("levelWorld", levelWorld);
    f("buttonLevelList", buttonLevelList);
    f("poster", poster);
    f("star1", star1);
    f("star2", star2);
    f("star3", star3);
    f("starBackground", starBackground);
    f("boxPrice", boxPrice);
    f("boxPriceUnlock", boxPriceUnlock);
    f("playMenu", playMenu);
    f("nextButton", nextButton);
    f("previousButton", previousButton);
    f("boxImage", boxImage);
    f("boxImageUnlocked", boxImageUnlocked);
    f("listWorldObjs", listWorldObjs);
}

void LevelManager::describeOperations(Operations& ops) {
    ops("LoadLevels", &LevelManager::LoadLevels);
    ops("CancelLoadLevel", &LevelManager::CancelLoadLevel);
    ops("previousWorld", &LevelManager::previousWorld);
    ops("nextWorld", &LevelManager::nextWorld);
    ops("PlayBoss1", &LevelManager::PlayBoss1);
    ops("PlayBoss2", &LevelManager::PlayBoss2);
    ops("PlayBoss3", &LevelManager::PlayBoss3);
    ops("FreeCoin", &LevelManager::FreeCoin);
    ops("BackHome", &LevelManager::BackHome);
    ops("SaveLevel", &LevelManager::SaveLevel);
    ops("LoadCoin", &LevelManager::LoadCoin);
}

void LevelManager::onStart() {
    PrefStore& prefs = engine().prefs();
    adsSeam().ShowBanner(engine());
    // Written before `FillList` reads the keys, so the first level is open even with an empty
    // store.
    prefs.setInt(levelKey(1), 1);
    prefs.setInt(kBulletKey, kStartingBullets);
    // A stored world outside the map (an old or edited store) opens the nearest one.
    world = std::clamp(prefs.getInt(kWorldKey, kWorldDefault), 1, kWorldCount);
    updateButton(world);
    showTotalStars();
    LoadCoin();
    FillList();
    if (AudioController* audio = AudioController::Instance()) {
        audio->MusicPlay(kMenuTrack);
    }
}

void LevelManager::onFrame() {
    if (engine().input().pressed(Key::Back)) {
        BackHome();
    }
}

void LevelManager::showTotalStars() {
    if (Text* t = totalStar.get()) {
        t->text = std::to_string(engine().prefs().getInt(totalStarsKey(world), 0)) + "/45";
    }
}

void LevelManager::updateButton(int shown) {
    // `world` indexes `listWorld` below, so it is clamped before use.
    world = std::clamp(shown, 1, kWorldCount);
    setShown(previousButton, world != 1);
    setShown(nextButton, world != kWorldCount);
    if (Text* t = levelWorld.get()) {
        // Slot 0 of `listWorld` is a blank title, which lets the world number serve as the index
        // without subtracting one.
        t->text = listWorld[static_cast<size_t>(world)];
    }
    for (int i = 0; i < static_cast<int>(listWorldObjs.size()); ++i) {
        showElement(listWorldObjs, i, world == i + 1);
    }
    showTotalStars();
    // `LevelClick` reads this key back for the play menu's title, so it must follow every change
    // of world.
    engine().prefs().setInt(kWorldKey, world);
}

void LevelManager::previousWorld() {
    if (world > 1) {
        updateButton(world - 1);
    }
}

void LevelManager::nextWorld() {
    if (world < 1 || world >= kWorldCount) {
        return;
    }
    // The stars counted are those of the world being left: 29 keeps the player here, 30 lets them
    // on.
    if (engine().prefs().getInt(totalStarsKey(world), 0) < kStarsForNextWorld) {
        engine().log().write("Not enough 30 stars");
        return;
    }
    updateButton(world + 1);
}

void LevelManager::LoadCoin() {
    if (Text* t = coinText.get()) {
        t->text = std::to_string(engine().prefs().getInt(kCoinKey, 0));
    }
}

void LevelManager::FillList() {
    PrefStore& prefs = engine().prefs();
    for (int k = 1; k <= kWorldCount; ++k) {
        // A box shows exactly one of its two looks, depending on whether the boss's key holds 1.
        const bool beaten = prefs.getInt(bossKey(k), 0) == 1;
        showElement(boxImageUnlocked, k - 1, beaten);
        showElement(boxImage, k - 1, !beaten);
    }
    Ref<LevelManager> self(this);
    // Stops at the shorter list, so neither surplus buttons nor surplus records are read out of
    // range.
    const size_t count = std::min(buttonLevelList.size(), levelList.size());
    for (size_t i = 0; i < count; ++i) {
        Level& level = levelList[i];
        SceneObject* buttonObject = buttonLevelList[i].get();
        LevelButton* b = buttonObject ? buttonObject->get<LevelButton>() : nullptr;
        if (!b) {
            continue;
        }
        if (Text* t = b->levelText.get()) {
            t->text = level.levelText;
        }
        // A missing key reads as 0, which leaves the level closed.
        if (prefs.getInt(levelKey(level.levelText), 0) == 1) {
            setShown(b->levelLock, false);
            setShown(b->levelUnlocked, true);
            level.unlock = 1;
            level.isInteracthable = true;
        } else {
            setShown(b->levelLock, true);
            setShown(b->levelUnlocked, false);
        }
        b->unLock = level.unlock;
        if (Button* button = buttonObject->get<Button>()) {
            button->interactable = level.isInteracthable;
            Ref<LevelButton> tapped(b);
            // The handler keeps Refs and checks them at tap time rather than holding bare
            // pointers. The label is also read then, so a tap reports the text the button shows at
            // that moment.
            button->onTap.push_back([self, tapped] {
                LevelManager* map = self.get();
                LevelButton* lb = tapped.get();
                if (map && lb && lb->levelText) {
                    map->LevelClick(lb->levelText->text);
                }
            });
        }
        if (b->unLock == 1) {
            setShown(b->levelUnLock, true);
        }
        const int stars = prefs.getInt(starLevelKey(level.levelText), 0);
        // Marks add up: 2 stars light the first two and leave the third dark.
        setShown(b->star1, stars > 0);
        setShown(b->star2, stars > 1);
        setShown(b->star3, stars > 2);
    }
}

// Shared opening for level and boss menus; `CancelLoadLevel` undoes its banner, poster and panel
// changes.
void LevelManager::openPlayMenu() {
    adsSeam().HideBanner(engine());
    setShown(poster, false);
    click();
    setShown(playMenu, true);
}

void LevelManager::LevelClick(const std::string& level) {
    openPlayMenu();
    const int shownWorld = engine().prefs().getInt(kWorldKey, kWorldDefault);
    const std::string& title = shownWorld >= 0 && shownWorld < static_cast<int>(listWorld.size())
                                   ? listWorld[static_cast<size_t>(shownWorld)]
                                   : listWorld[0];
    if (Text* t = levelName.get()) {
        t->text = title + "-" + level;
    }
    startRoutine(ScaleObject(playMenu));
    setShown(starBackground, true);
    int stars = engine().prefs().getInt(starLevelKey(level), 0);
    // A stored count outside 1 to 3 is shown as no stars.
    if (stars < 1 || stars > 3) {
        stars = 0;
    }
    // Every mark is set, so a menu opened again over another level shows this one's stars.
    setShown(star1, stars >= 1);
    setShown(star2, stars >= 2);
    setShown(star3, stars >= 3);
    // Kept as the label text, for instance "7", because `LoadLevels` needs it both as a number and
    // as part of the scene name.
    levelLoad = level;
}

void LevelManager::PlayBoss1() {
    playBoss(1);
}

void LevelManager::PlayBoss2() {
    playBoss(2);
}

void LevelManager::PlayBoss3() {
    playBoss(3);
}

void LevelManager::playBoss(int boss) {
    // Each boss follows the last level of its world: boss 2 gives level 30, held at index 29.
    const int lastLevel = boss * kLevelsPerWorld;
    const size_t index = static_cast<size_t>(lastLevel - 1);
    // The level must be open and won with at least one star; otherwise the tap does nothing. The
    // index test comes first because the next operand reads the list.
    if (index >= levelList.size() || levelList[index].unlock != 1 ||
        engine().prefs().getInt(starLevelKey(lastLevel), 0) < 1) {
        return;
    }
    openPlayMenu();
    if (Text* t = levelName.get()) {
        t->text = kBossTitle;
    }
    setShown(boxPrice, true);
    if (boss > 1) {
        // The first box keeps the pictures the menu already holds.
        if (const Ref<SceneObject>* closed = element(boxImage, boss - 1)) {
            copyPicture(*closed, boxPrice);
        }
    }
    // The opened picture is switched on in addition to the closed one, which stays shown.
    if (engine().prefs().getInt(levelBossKey(boss), 0) == 1) {
        setShown(boxPriceUnlock, true);
        if (boss > 1) {
            if (const Ref<SceneObject>* open = element(boxImageUnlocked, boss - 1)) {
                copyPicture(*open, boxPriceUnlock);
            }
        }
    }
    startRoutine(ScaleObject(playMenu));
    // Boss 2 becomes "Boss2", so `LoadLevels` asks for the scene "LevelBoss2".
    levelLoad = kBossChoicePrefix + std::to_string(boss);
}

void LevelManager::LoadLevels() {
    click();
    int number = 0;
    bool numbered = false;
    const std::string_view bossPrefix = kBossChoicePrefix;
    if (levelLoad.starts_with(bossPrefix)) {
        const std::string_view digits = std::string_view(levelLoad).substr(bossPrefix.size());
        int boss = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), boss);
        // The whole suffix must be digits in range: "Boss2" is stored as −2, while "Boss2x" or
        // "Boss9" gives no number.
        if (error == std::errc() && end == digits.data() + digits.size() && boss >= 1 &&
            boss <= kBossChoices) {
            number = -boss;
            numbered = true;
        }
    } else {
        auto [end, error] =
            std::from_chars(levelLoad.data(), levelLoad.data() + levelLoad.size(), number);
        // Requiring the parse to reach the end rejects text such as "7a", and an empty choice
        // fails as well.
        numbered = error == std::errc() && end == levelLoad.data() + levelLoad.size();
    }
    LoadingScreen* loader = firstLoadingScreen(engine());
    if (!loader) {
        engine().log().write("The map has no LoadingScreen");
        return;
    }
    // The level is remembered only when its scene is on the way.
    if (!loader->LoadLevel(kLevelScenePrefix + levelLoad)) {
        return;
    }
    // A scene whose label gave no number may still load, but the saved current level is left
    // alone.
    if (numbered) {
        engine().prefs().setInt(kCurrentLevelKey, number);
    }
}

void LevelManager::CancelLoadLevel() {
    adsSeam().ShowBanner(engine());
    setShown(poster, true);
    click();
    // Level menus set the stars and boss menus the boxes, neither clearing the other's, so both
    // sets are hidden here before the next menu opens.
    setShown(starBackground, false);
    setShown(star1, false);
    setShown(star2, false);
    setShown(star3, false);
    setShown(boxPrice, false);
    setShown(boxPriceUnlock, false);
    setShown(playMenu, false);
}

void LevelManager::FreeCoin() {
    engine().prefs().setInt(kInviteAdsKey, 1);
    adsSeam().ShowRewardedAd(engine());
}

void LevelManager::BackHome() {
    LoadingScreen* loader = firstLoadingScreen(engine());
    // The banner goes only when the request is taken, so it stays if the player stays.
    if (loader && loader->LoadLevel(kHomeScene)) {
        adsSeam().HideBanner(engine());
    }
}

void LevelManager::SaveLevel() {
    for (SceneObject* o : engine().findAllWithTag(kLevelButtonTag)) {
        const LevelButton* b = o->get<LevelButton>();
        if (b && b->levelText) {
            // Closed buttons are written too, as 0. Before `FillList` has run, `unLock` still has
            // its default 0 and would close levels in the store.
            engine().prefs().setInt(levelKey(b->levelText->text), b->unLock);
        }
    }
}

Routine LevelManager::ScaleObject(Ref<SceneObject> obj) {
    return popScale(std::move(obj), kPopStep);
}

}  // namespace wildhop
