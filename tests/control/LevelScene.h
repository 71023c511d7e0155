#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "control/AdsSeam.h"
#include "control/AudioController.h"
#include "control/GameController.h"
#include "control/GameDataController.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/BulletController.h"
#include "player/ObjectPooler.h"
#include "player/PlayerController.h"

namespace wildhop::testing {

// Small level scenes built in code, shared by the level and player tests.

inline constexpr int kGroundLayer = 8;
inline constexpr int kPlayerLayer = 9;
inline constexpr float kFrame = 1.0f / 60.0f;

/// Records every ad the level asks for (game time of each request) while it lives.
class AdsSpy {
public:
    AdsSpy() {
        adsSeam().showInterstitial = [this](Engine& e) {
            interstitials.push_back(e.time().time());
        };
        adsSeam().showRewardedAd = [this](Engine& e) { rewarded.push_back(e.time().time()); };
    }
    ~AdsSpy() { adsSeam() = AdsSeam{}; }
    AdsSpy(const AdsSpy&) = delete;
    AdsSpy& operator=(const AdsSpy&) = delete;

    std::vector<float> interstitials;
    std::vector<float> rewarded;
};

/// The name of clip `index` in the test sound service.
inline std::string clipName(int index) {
    return "clip" + std::to_string(index);
}

/// A sound service with a music and an effects source and clips "clip0" to "clip25".
inline AudioController& addSoundService(Engine& e, std::string name = "Sound") {
    SceneObject& o = e.createObject(std::move(name));
    SceneObject& music = e.createObject("Music", &o.transform());
    SceneObject& effects = e.createObject("Effects", &o.transform());
    auto& audio = o.add<AudioController>();
    audio.music = &music.add<AudioSource>();
    audio.sound = &effects.add<AudioSource>();
    for (int i = 0; i < 26; ++i) {
        audio.listAudioClip.push_back(clipName(i));
    }
    return audio;
}

inline const std::vector<RecordingAudio::Event>& audioEvents(Engine& e) {
    return static_cast<RecordingAudio&>(e.audio()).events();
}

/// How often `clip` was started or played once, on any source.
inline int timesPlayed(Engine& e, int clip) {
    const std::string name = clipName(clip);
    const auto& events = audioEvents(e);
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& ev) {
        return (ev.action == "play" || ev.action == "oneshot") && ev.clip == name;
    }));
}

inline SceneObject& hidden(Engine& e, std::string name, SceneObject* parent = nullptr) {
    SceneObject& o = e.createObject(std::move(name), parent ? &parent->transform() : nullptr);
    o.setActive(false);
    return o;
}

inline Text& label(Engine& e, std::string name, SceneObject* parent = nullptr) {
    return e.createObject(std::move(name), parent ? &parent->transform() : nullptr).add<Text>();
}

inline ParticleEffect& effect(Engine& e, std::string name) {
    return e.createObject(std::move(name)).add<ParticleEffect>();
}

/// The game data with both labels.
inline GameDataController& addGameData(Engine& e) {
    SceneObject& o = e.createObject("GameData");
    auto& data = o.add<GameDataController>();
    data.txtCoin = &label(e, "CoinLabel");
    data.txtBullet = &label(e, "BulletLabel");
    return data;
}

/// The level controller on the pit floor (a 100 × 1 box whose top is at y = −9.5), with
/// its menus, hearts, stars, labels, effects and the start point at (0, 2).
inline GameController& addGameController(Engine& e) {
    SceneObject& o = e.createObject("GameController");
    o.transform().setPosition({0, -10, 0});
    o.add<BoxCollider>().setSize({100, 1});
    auto& game = o.add<GameController>();
    game.bulletGun = &effect(e, "BulletGun");
    SceneObject& sparkle = e.createTemplate("CoinSelected");
    game.coinSelected = &sparkle.add<ParticleEffect>();
    game.starwin1 = &effect(e, "StarWin1");
    game.starwin2 = &effect(e, "StarWin2");
    game.heartCollected = &effect(e, "HeartCollected");
    SceneObject& start = e.createObject("Start");
    start.transform().setPosition({0, 2, 0});
    game.currentCheckpoint = &start;
    game.blood1 = &e.createObject("Blood1");
    game.blood2 = &e.createObject("Blood2");
    game.blood3 = &e.createObject("Blood3");
    SceneObject& win = hidden(e, "WinGameMenu");
    game.winGameMenu = &win;
    game.star1 = &hidden(e, "Star1", &win);
    game.star2 = &hidden(e, "Star2", &win);
    game.star3 = &hidden(e, "Star3", &win);
    game.star1->transform().setPosition({-1, 3, 0});
    game.star2->transform().setPosition({0, 3, 0});
    game.star3->transform().setPosition({1, 3, 0});
    game.buttonsWin = &hidden(e, "ButtonsWin", &win);
    game.levelInWingame = &label(e, "LevelInWinGame", &win);
    SceneObject& over = hidden(e, "GameOverMenu");
    game.gameOverMenu = &over;
    game.levelInGameOver = &label(e, "LevelInGameOver", &over);
    SceneObject& cont = hidden(e, "ContinueMenu");
    game.continueMenu = &cont;
    game.continueTime = &label(e, "ContinueTime", &cont);
    SceneObject& pay = e.createObject("ButtonContinue", &cont.transform());
    pay.add<Image>();
    pay.add<Button>();
    game.buttonContinue = &pay;
    game.pauseMenu = &hidden(e, "PauseMenu");
    return game;
}

/// A floor on the ground layer: a 60 × 1 box whose top is at y = 0.5.
inline SceneObject& addGround(Engine& e, Vec2 centre = {0, 0}, Vec2 size = {60, 1},
                              std::string name = "Ground") {
    SceneObject& o = e.createObject(std::move(name));
    o.setLayer(kGroundLayer);
    o.transform().setPosition(centre);
    o.add<BoxCollider>().setSize(size);
    return o;
}

/// The player: a ball of radius 0.5 with frozen rotation on layer 9, its feet check half a
/// unit below and its front check 0.55 ahead, both of radius 0.1 against the ground layer.
inline PlayerController& addPlayer(Engine& e, Vec3 at = {0, 1.01f, 0}, bool autoRun = false) {
    SceneObject& p = e.createObject("Player");
    p.setTag("Player");
    p.setLayer(kPlayerLayer);
    p.transform().setPosition(at);
    p.add<PhysicsBody>().setFreezeRotation(true);
    p.add<CircleCollider>().setRadius(0.5f);
    p.add<SpriteRenderer>();
    p.add<Animator>();
    SceneObject& feet = e.createObject("GroundCheck", &p.transform());
    feet.transform().setLocalPosition({0, -0.5f, 0});
    SceneObject& front = e.createObject("GroundCheck2", &p.transform());
    front.transform().setLocalPosition({0.55f, 0, 0});
    SceneObject& aura = hidden(e, "MagnetAura", &p);
    auto& player = p.add<PlayerController>();
    player.autoRun = autoRun;
    player.whatIsGround = LayerMask::of(kGroundLayer);
    player.groundCheck = &feet.transform();
    player.groundCheck2 = &front.transform();
    player.groundCheckRadius = 0.1f;
    player.movingPlatform = &effect(e, "LandingDust");
    player.bloodParticle = &effect(e, "BloodEffect");
    player.magnetAnim = &aura;
    return player;
}

/// The bullet pool "BulletPooler" with a bullet template: tag "Bullet", a kinematic body
/// and a trigger circle of radius 0.1.
inline ObjectPooler& addBulletPool(Engine& e) {
    SceneObject& bullet = e.createTemplate("Bullet");
    bullet.setTag("Bullet");
    bullet.add<PhysicsBody>().setKinematic(true);
    auto& shape = bullet.add<CircleCollider>();
    shape.setRadius(0.1f);
    shape.setTrigger(true);
    bullet.add<SpriteRenderer>();
    bullet.add<BulletController>();
    auto& pool = e.createObject("BulletPooler").add<ObjectPooler>();
    pool.poolObject = &bullet;
    return pool;
}

/// Registers empty scenes under `names`, so that loading them can be observed.
inline void addScenes(Engine& e, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        e.scenes().add(n, [](Engine&) {});
    }
}

/// A whole level: sound, game data, controller, ground, player and bullet pool. Nothing has
/// started yet.
struct Level {
    explicit Level(Engine& engine, Vec3 playerAt = {0, 1.01f, 0}, bool autoRun = false)
        : e(engine),
          audio(addSoundService(engine)),
          data(addGameData(engine)),
          game(addGameController(engine)),
          ground(addGround(engine)),
          player(addPlayer(engine, playerAt, autoRun)),
          pool(addBulletPool(engine)) {}

    Engine& e;
    AudioController& audio;
    GameDataController& data;
    GameController& game;
    SceneObject& ground;
    PlayerController& player;
    ObjectPooler& pool;

    SceneObject& playerObject() const { return player.object(); }
    PhysicsBody& body() const { return *player.object().get<PhysicsBody>(); }
    Animator& animator() const { return *player.object().get<Animator>(); }
};

/// Runs frames until `done` holds (at most `limit` frames); true when it held.
template <class F>
bool runUntil(Engine& e, F done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
        if (done()) {
            return true;
        }
        e.runFrame();
    }
    return done();
}

/// Runs frames for `seconds` of game time (rounded to whole frames).
inline void runFor(Engine& e, float seconds) {
    e.runFrames(static_cast<int>(seconds / e.frameTime() + 0.5f));
}

}  // namespace wildhop::testing
