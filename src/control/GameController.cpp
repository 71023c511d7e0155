#include "control/GameController.h"

#include "control/AdsSeam.h"
#include "control/AudioController.h"
#include "control/GameDataController.h"
#include "control/PrefKeys.h"
#include "control/Tags.h"
#include "control/Tracks.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

// Scene names match whatever their letter case, so the replay and the next level share the
// boss prefix.
constexpr const char* kLevelScenePrefix = "level";
constexpr const char* kBossScenePrefix = "LevelBoss";
constexpr const char* kMapScene = "LevelManager";
constexpr const char* kHomeScene = "Home";

constexpr int kLevelsPerWorld = 15;
constexpr int kMaxBossNumber = 5;
constexpr int kMaxBlood = 3;
constexpr int kContinueSeconds = 10;
constexpr int kContinuePrice = 100;
constexpr Vec3 kPopStep{0.1f, 0.1f, 0.1f};
constexpr Color kContinueAffordable{1, 1, 1, 1};
constexpr Color kContinueTooDear{1, 1, 1, 0.3f};

bool isLive(const Component* c) {
    return c && !c->isDestroying() && !c->object().isDestroying();
}

void setShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.get()) {
        o->setActive(shown);
    }
}

void showNumber(const Ref<Text>& label, int number) {
    if (Text* t = label.get()) {
        t->text = std::to_string(number);
    }
}

void click() {
    if (AudioController* audio = AudioController::Instance()) {
        audio->ButtonClick();
    }
}

void playMenuTrack() {
    if (AudioController* audio = AudioController::Instance()) {
        audio->MusicPlay(kMenuTrack);
    }
}

}  // namespace

Ref<GameController> GameController::instance;

GameController* GameController::Instance(Engine& engine) {
    GameController* current = instance.get();
    if (!isLive(current) || &current->engine() != &engine) {
        // Callers expect the scene's own controller; a stand-in registers and reads the
        // level at once so that it answers sensibly in this very call.
        current = &engine.createObject("GameController").add<GameController>();
        instance = current;
        current->Init();
    }
    return current;
}

void GameController::describe(Fields& f) {
    f("bulletGun", bulletGun);
    f("coinSelected", coinSelected);
    f("starwin1", starwin1);
    f("starwin2", starwin2);
    f("heartCollected", heartCollected);
    f("currentCheckpoint", currentCheckpoint);
    f("blood1", blood1);
    f("blood2", blood2);
    f("blood3", blood3);
    f("star1", star1);
    f("star2", star2);
    f("star3", star3);
    f("buttonsWin", buttonsWin);
    f("buttonContinue", buttonContinue);
    f("pauseMenu", pauseMenu);
    f("gameOverMenu", gameOverMenu);
    f("winGameMenu", winGameMenu);
    f("continueMenu", continueMenu);
    f("ramie", ramie);
    f("levelInWingame", levelInWingame);
    f("levelInGameOver", levelInGameOver);
    f("continueTime", continueTime);
}

void GameController::Init() {
    blood = kMaxBlood;
    player = engine().findFirst<PlayerController>();
    currentLevel = engine().prefs().getInt(kCurrentLevelKey, kCurrentLevelDefault);
    readWorld();
}

void GameController::onStart() {
    instance = this;
    blood = kMaxBlood;
    player = engine().findFirst<PlayerController>();
    if (AudioController* audio = AudioController::Instance()) {
        audio->MusicPlay(kLevelTrack);
    }
    currentLevel = engine().prefs().getInt(kCurrentLevelKey, kCurrentLevelDefault);
    readWorld();
    engine().log().write(world);
}

void GameController::onFrame() {
    if (engine().input().pressed(Key::Back)) {
        Pause();
    }
}

void GameController::onContactBegin(const Contact& contact) {
    SceneObject& other = contact.otherObject();
    if (!other.compareTag(kPlayerTag) && !other.compareTag(kBleedTag)) {
        return;
    }
    if (PhysicsBody* body = other.get<PhysicsBody>()) {
        body->addForce({0, 500});
    }
    if (auto* floor = object().get<BoxCollider>()) {
        floor->setTrigger(true);  // the player falls through
    }
    if (!isGameOver) {
        isGameOver = true;
        GameOver();
    }
}

// ---- the level ----------------------------------------------------------------------

void GameController::Pause() {
    engine().time().setTimeScale(0);
    click();
    setShown(pauseMenu, true);
    startRoutine(ScaleObject(pauseMenu));
}

void GameController::Resume() {
    click();
    setShown(pauseMenu, false);
    engine().time().setTimeScale(1);
}

void GameController::Replay() {
    engine().prefs().setInt(kBulletKey, kStartingBullets);
    click();
    engine().time().setTimeScale(1);
    if (currentLevel > 0) {
        LoadLevel(kLevelScenePrefix + std::to_string(currentLevel));
    } else if (currentLevel < 0 && currentLevel >= -kMaxBossNumber) {
        LoadLevel(kBossScenePrefix + std::to_string(-currentLevel));
    }
    hideOutcomeMenus();
}

void GameController::BackToMap() {
    engine().time().setTimeScale(1);
    click();
    playMenuTrack();
    hideOutcomeMenus();
    LoadLevel(kMapScene);
}

void GameController::BackToHome() {
    engine().time().setTimeScale(1);
    click();
    playMenuTrack();
    hideOutcomeMenus();
    LoadLevel(kHomeScene);
}

void GameController::Reset() {
    LoadLevel(kLevelScenePrefix + std::to_string(currentLevel));
}

void GameController::SetLevelName(Text* levelText) {
    readWorld();
    if (levelText) {
        levelText->text = currentLevel < 0 ? "BOSS" : levelName();
    }
}

void GameController::PlayerBleed() {
    blood -= 1;
    UpdateBlood();
    if (blood <= 0) {
        if (PlayerController* p = player.get()) {
            p->Die();
        }
    }
}

void GameController::UpdateBlood() {
    setShown(blood1, blood > 0);
    setShown(blood2, blood > 1);
    setShown(blood3, blood > 2);
}

void GameController::AddBlood(Vec3 tf) {
    if (blood <= kMaxBlood - 1) {
        blood += 1;
        UpdateBlood();
    }
    if (ParticleEffect* effect = heartCollected.get()) {
        effect->transform().setPosition(tf);
        effect->play();
    }
}

void GameController::CheckPointUnlock() {
    isCheckPoint = true;
    if (AudioController* audio = AudioController::Instance()) {
        audio->CheckPointUnlock();
    }
}

void GameController::ResetToCheckPoint() {
    PlayerController* p = player.get();
    SceneObject* checkpoint = currentCheckpoint.get();
    if (p && checkpoint) {
        p->transform().setPosition(checkpoint->transform().position());
    }
}

void GameController::RespawnPlayer() {
    startRoutine(RespawnPlayerCo());
}

void GameController::BulletGun(Vec3 tf) {
    if (ParticleEffect* effect = bulletGun.get()) {
        effect->transform().setPosition(tf);
        effect->play();
    }
}

void GameController::CoinSelectedParticle(Vec3 tf) {
    ParticleEffect* effect = coinSelected.get();
    if (!effect) {
        return;
    }
    SceneObject& copy = engine().instantiate(effect->object());
    copy.transform().setPosition(tf);
    if (ParticleEffect* sparkle = copy.get<ParticleEffect>()) {
        sparkle->play();
    }
    engine().destroy(copy, 1.0f);
}

// ---- the outcome --------------------------------------------------------------------

void GameController::GameOver() {
    isGameOver = true;
    SetLevelName(levelInGameOver.get());
    if (PlayerController* p = player.get()) {
        p->IsDead(true);
        if (Animator* animator = p->object().get<Animator>()) {
            animator->setBool("isBleed", true);
        }
    }
    if (!isCheckPoint) {
        startRoutine(GameOverCo());
        adsSeam().ShowInterstitial(engine());
        return;
    }
    isContinue = true;
    setShown(continueMenu, true);
    int coins = engine().prefs().getInt(kCoinKey, 0);
    if (SceneObject* button = buttonContinue.get()) {
        if (Image* image = button->get<Image>()) {
            image->color = coins >= kContinuePrice ? kContinueAffordable : kContinueTooDear;
        }
    }
    if (turn == 0) {
        turn = 1;
        startRoutine(ContinueCo());
    }
}

void GameController::UseCoin() {
    if (engine().prefs().getInt(kCoinKey, 0) < kContinuePrice) {
        return;
    }
    engine().log().write("ok");
    GameDataController::Instance(engine())->SubCoin(kContinuePrice);
    startRoutine(RespawnPlayerCo());
}

void GameController::WatchVideo() {
    engine().log().write("j");
    adsSeam().ShowRewardedAd(engine());
}

void GameController::WinGame() {
    if (PlayerController* p = player.get()) {
        p->object().setTag(kBleedTag);
        if (PhysicsBody* body = p->object().get<PhysicsBody>()) {
            body->setVelocity({0, 0});
            body->setKinematic(true);
        }
    }
    if (Text* t = levelInWingame.get()) {
        t->text = currentLevel < 0 ? "COMPLETED" : levelName();
    }
    startRoutine(WinGameCo());
    if (PlayerController* p = player.get()) {
        p->IsDead(true);
    }
    adsSeam().ShowInterstitial(engine());
}

void GameController::ShowStar(int stars) {
    switch (stars) {
        case 3:
            startRoutine(ThreeStarCo());
            break;
        case 2:
            startRoutine(TwoStarCo());
            break;
        case 1:
            startRoutine(OneStarCo());
            break;
        default:
            setShown(buttonsWin, true);
            break;
    }
}

void GameController::OneStar() {
    startRoutine(OneStarCo());
}
void GameController::TwoStars() {
    startRoutine(TwoStarCo());
}
void GameController::ThreeStars() {
    startRoutine(ThreeStarCo());
}

void GameController::PlayStarParticle(Vec3 tf) {
    for (const Ref<ParticleEffect>& burst : {starwin1, starwin2}) {
        if (ParticleEffect* effect = burst.get()) {
            effect->transform().setPosition(tf);
            effect->play();
        }
    }
}

void GameController::NextLevel() {
    const int n = currentLevel;
    click();
    setShown(buttonsWin, false);
    setShown(winGameMenu, false);
    if (n <= 0) {
        // A boss level has no level after it in the counting below ("level0"); its win
        // leads back to the map, where the next world is chosen.
        engine().prefs().setInt(kBulletKey, kStartingBullets);
        playMenuTrack();
        LoadLevel(kMapScene);
        return;
    }
    engine().prefs().setInt(kCurrentLevelKey, n + 1);
    if (n % kLevelsPerWorld != 0) {
        LoadLevel(kLevelScenePrefix + std::to_string(n + 1));
    } else {
        const int boss = n / kLevelsPerWorld;
        LoadLevel(kBossScenePrefix + std::to_string(boss));
        engine().prefs().setInt(kCurrentLevelKey, -boss);
    }
    engine().prefs().setInt(kBulletKey, kStartingBullets);
}

// ---- timed routines -----------------------------------------------------------------

Routine GameController::ScaleObject(Ref<SceneObject> obj) {
    if (!obj) {
        co_return;
    }
    Vec3 scale = obj->transform().localScale();
    for (int i = 0; i < 5; ++i) {
        co_await wait(0.0001f);
        scale += kPopStep;
        if (SceneObject* o = obj.get()) {
            o->transform().setLocalScale(scale);
        }
    }
    for (int i = 0; i < 5; ++i) {
        co_await wait(0.0001f);
        scale -= kPopStep;
        if (SceneObject* o = obj.get()) {
            o->transform().setLocalScale(scale);
        }
    }
}

Routine GameController::ResetCo() {
    co_await wait(1.0f);
    Reset();
}

Routine GameController::RespawnPlayerCo() {
    timeContinue = kContinueSeconds;
    setShown(continueMenu, false);
    if (auto* floor = object().get<BoxCollider>()) {
        floor->setTrigger(false);
    }
    co_await wait(1.0f);
    isGameOver = false;
    blood = kMaxBlood;
    UpdateBlood();
    isContinue = false;
    showNumber(continueTime, timeContinue);
    SceneObject* checkpoint = currentCheckpoint.get();
    if (PlayerController* p = player.get()) {
        if (checkpoint) {
            p->transform().setPosition(checkpoint->transform().position());
        }
        p->PlayerRespawn();
    }
    if (SceneObject* hazard = ramie.get(); hazard && checkpoint) {
        hazard->transform().setPosition(checkpoint->transform().position() - Vec3(1, 0, 0));
    }
}

Routine GameController::GameOverCo() {
    isCheckPoint = false;
    co_await wait(0.5f);
    if (AudioController* audio = AudioController::Instance()) {
        audio->PlayerDie();
    }
    setShown(gameOverMenu, true);
}

Routine GameController::ContinueCo() {
    showNumber(continueTime, timeContinue);
    while (timeContinue > 0) {
        co_await wait(1.0f);
        if (!isContinue) {
            continue;  // no offer open: the second passes
        }
        timeContinue -= 1;
        showNumber(continueTime, timeContinue);
        if (timeContinue <= 0 || !isCheckPoint) {
            timeContinue = kContinueSeconds;
            break;
        }
    }
    setShown(continueMenu, false);
    co_await wait(1.0f);
    startRoutine(GameOverCo());
    adsSeam().ShowInterstitial(engine());
}

Routine GameController::WinGameCo() {
    co_await wait(0.5f);
    if (AudioController* audio = AudioController::Instance()) {
        audio->WinGame();
    }
    GameDataController* data = GameDataController::Instance(engine());
    data->SaveStar(currentLevel);
    engine().prefs().setInt(levelKey(currentLevel + 1), 1);
    setShown(winGameMenu, true);
    ShowStar(data->_StarInLevel());
}

Routine GameController::OneStarCo() {
    co_await wait(0.7f);
    showStar(star1);
    setShown(buttonsWin, true);
}

Routine GameController::TwoStarCo() {
    co_await wait(0.7f);
    showStar(star1);
    co_await wait(0.7f);
    showStar(star2);
    setShown(buttonsWin, true);
}

Routine GameController::ThreeStarCo() {
    co_await wait(0.7f);
    showStar(star1);
    co_await wait(0.7f);
    showStar(star2);
    co_await wait(0.7f);
    showStar(star3);
    setShown(buttonsWin, true);
}

// ---- helpers ------------------------------------------------------------------------

void GameController::LoadLevel(const std::string& name) {
    // The loading overlay will take scene changes over; until it exists they go straight
    // to the engine.
    engine().loadScene(name);
}

void GameController::hideOutcomeMenus() {
    setShown(buttonsWin, false);
    setShown(gameOverMenu, false);
    setShown(winGameMenu, false);
}

void GameController::showStar(const Ref<SceneObject>& star) {
    SceneObject* s = star.get();
    if (!s) {
        return;
    }
    s->setActive(true);
    startRoutine(ScaleObject(star));
    PlayStarParticle(s->transform().position());
}

void GameController::readWorld() {
    world = "World " + std::to_string(engine().prefs().getInt(kWorldKey, kWorldDefault));
}

std::string GameController::levelName() const {
    return world + "-" + std::to_string(currentLevel);
}

void GameController::describeOperations(Operations& ops) {
    ops("Pause", &GameController::Pause);
    ops("Resume", &GameController::Resume);
    ops("Replay", &GameController::Replay);
    ops("BackToMap", &GameController::BackToMap);
    ops("BackToHome", &GameController::BackToHome);
    ops("UseCoin", &GameController::UseCoin);
    ops("WatchVideo", &GameController::WatchVideo);
    ops("NextLevel", &GameController::NextLevel);
    ops("RespawnPlayer", &GameController::RespawnPlayer);
}

}  // namespace wildhop
