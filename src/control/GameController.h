#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Text.h"

namespace wildhop {

class Engine;
class LoadingScreen;
class PlayerController;

/// Runs one attempt at a level: lives, the checkpoint to come back to, pause, leaving the
/// level, the pit floor, losing and the continue offer, winning and its stars, the next
/// level, and the shared impact and pick-up effects. Sits on the pit floor's object.
class GameController final : public Behaviour {
    WILDHOP_COMPONENT(GameController)

public:
    /// The registered controller of this engine's scene; creates a "GameController" object
    /// carrying one when none is alive. Never null.
    static GameController* Instance(Engine& engine);

private:
    static Ref<GameController> instance;
    int currentLevel = 1;
    std::string world;

public:
    /// Bullet impact, moved and replayed on each use.
    Ref<ParticleEffect> bulletGun;
    /// Pick-up sparkle template; a copy is spawned for each use.
    Ref<ParticleEffect> coinSelected;
    /// First star burst of the win menu.
    Ref<ParticleEffect> starwin1;
    /// Second star burst of the win menu.
    Ref<ParticleEffect> starwin2;
    /// Heart pick-up effect.
    Ref<ParticleEffect> heartCollected;

private:
    Ref<PlayerController> player;

public:
    /// Where the player reappears: the start point, then each checkpoint reached.
    Ref<SceneObject> currentCheckpoint;
    /// First heart icon, shown with one life or more.
    Ref<SceneObject> blood1;
    /// Second heart icon, shown with two lives or more.
    Ref<SceneObject> blood2;
    /// Third heart icon, shown with three lives.
    Ref<SceneObject> blood3;
    /// First star of the win menu.
    Ref<SceneObject> star1;
    /// Second star of the win menu.
    Ref<SceneObject> star2;
    /// Third star of the win menu.
    Ref<SceneObject> star3;
    /// The win menu's button row, shown after the last star.
    Ref<SceneObject> buttonsWin;
    /// The continue menu's pay button; its image is dimmed when coins are short.
    Ref<SceneObject> buttonContinue;
    /// The pause menu.
    Ref<SceneObject> pauseMenu;
    /// The menu of a lost attempt.
    Ref<SceneObject> gameOverMenu;
    /// The menu of a won level.
    Ref<SceneObject> winGameMenu;
    /// The continue offer: pay 100 coins or watch a video.
    Ref<SceneObject> continueMenu;
    /// A hazard put back beside the checkpoint on respawn; may be empty.
    Ref<SceneObject> ramie;
    /// Level name on the win menu.
    Ref<Text> levelInWingame;
    /// Level name on the game-over menu.
    Ref<Text> levelInGameOver;
    /// Seconds left on the continue offer.
    Ref<Text> continueTime;
    /// The fields set in the scene editor.
    void describe(Fields& f) override;

private:
    int timeContinue = 10;
    int turn = 0;
    int blood = 0;

public:
    /// The attempt is lost and not yet continued.
    bool isGameOver = false;

private:
    bool isCheckPoint = false;
    bool isContinue = false;
    Ref<LoadingScreen> loadingScreen;

public:
    /// Lives left, 0 to 3.
    int Blood() const { return blood; }
    /// Sets the lives left (the hearts change at the next hurt, heart or respawn).
    void Blood(int value) { blood = value; }

    /// The operations the level's menu buttons call.
    void describeOperations(Operations& ops) override;

    /// Registers, sets three lives, finds the player, starts a level track and reads the
    /// level number and the world.
    void onStart() override;
    /// The back key pauses, also while already paused; not once the level is being left.
    void onFrame() override;
    /// Solid contact with the pit floor: a push up, the floor opens, the attempt is lost.
    void onContactBegin(const Contact& contact) override;

    // ---- the level ----
    /// Stops game time and shows the pause menu.
    void Pause();
    /// Hides the pause menu and runs game time again.
    void Resume();
    /// A fresh attempt at the same level, with five bullets.
    void Replay();
    /// Leaves for the world map.
    void BackToMap();
    /// Leaves for the home screen.
    void BackToHome();
    /// Loads this level again; nothing else.
    void Reset();
    /// Writes the level's name ("World 2-7", or "BOSS") on `levelText`; null is ignored.
    void SetLevelName(Text* levelText);
    /// The player was hurt: one life less, and the player dies at none.
    void PlayerBleed();
    /// Shows as many heart icons as lives.
    void UpdateBlood();
    /// A heart was picked up at `tf`: one more life up to three; the effect plays always.
    void AddBlood(Vec3 tf);
    /// A checkpoint was reached: the continue offer is open to the next loss.
    void CheckPointUnlock();
    /// Moves the player to the current checkpoint.
    void ResetToCheckPoint();
    /// Brings the player back at the checkpoint after a continue.
    void RespawnPlayer();
    /// Plays the bullet impact at `tf`.
    void BulletGun(Vec3 tf);
    /// Plays a one-second pick-up sparkle at `tf`.
    void CoinSelectedParticle(Vec3 tf);

    // ---- the outcome ----
    /// The attempt is lost: the game-over menu, or the continue offer after a checkpoint.
    void GameOver();
    /// Continue with 100 stored coins; nothing when fewer are stored.
    void UseCoin();
    /// Continue after a rewarded video.
    void WatchVideo();
    /// The level is won: the player freezes and the win menu follows.
    void WinGame();
    /// Shows `stars` stars one by one, then the win buttons.
    void ShowStar(int stars);
    /// Shows one star (not used by the game itself).
    void OneStar();
    /// Shows two stars (not used by the game itself).
    void TwoStars();
    /// Shows three stars (not used by the game itself).
    void ThreeStars();
    /// Bursts both star effects at `tf`.
    void PlayStarParticle(Vec3 tf);
    /// The win menu's next button: the following level, a boss after every fifteenth.
    void NextLevel();

    // ---- timed routines ----
    /// The pop of a menu item: five frames up by 0.1, five back down.
    Routine ScaleObject(Ref<SceneObject> obj);
    /// Reset after one second.
    Routine ResetCo();
    /// The respawn: the floor closes at once, the player comes back one second later.
    Routine RespawnPlayerCo();
    /// The lost attempt: the death sound and the game-over menu half a second later.
    Routine GameOverCo();
    /// The continue countdown, once per scene.
    Routine ContinueCo();
    /// The win: the sound, the saved result, the menu and its stars.
    Routine WinGameCo();
    /// One star after 0.7 s, then the buttons.
    Routine OneStarCo();
    /// Two stars 0.7 s apart, then the buttons.
    Routine TwoStarCo();
    /// Three stars 0.7 s apart, then the buttons.
    Routine ThreeStarCo();

private:
    void Init();
    void readWorld();
    /// Changes scene through the loading overlay; false (nothing changes) when the scene
    /// does not exist or another change is already under way.
    bool LoadLevel(const std::string& name);
    void hideOutcomeMenus();
    void closePitFloor();
    void showStar(const Ref<SceneObject>& star);
    std::string levelName() const;
};

}  // namespace wildhop
