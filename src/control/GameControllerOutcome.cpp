// A lost attempt: the game-over menu and the continue offer.

#include "control/AdsSeam.h"
#include "control/AudioController.h"
#include "control/GameController.h"
#include "control/GameControllerCommon.h"
#include "control/GameDataController.h"
#include "control/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"

namespace wildhop {

using namespace game_controller;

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
        const bool affordable = coins >= kContinuePrice;
        if (Image* image = button->get<Image>()) {
            image->color = affordable ? kContinueAffordable : kContinueTooDear;
        }
        // Short of coins the pay button also reads as switched off, label included.
        if (Button* pay = button->get<Button>()) {
            pay->interactable = affordable;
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
    // This video is a continue: a free-coin video skipped earlier on the map must not turn
    // it into coins (and a lost level).
    engine().prefs().setInt(kInviteAdsKey, 0);
    adsSeam().ShowRewardedAd(engine());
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

}  // namespace wildhop
