#pragma once

// Shared by the GameController source files only: the attempt's numbers and the small
// menu helpers every concern uses.

#include <string>

#include "control/AudioController.h"
#include "control/Tracks.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace wildhop::game_controller {

// Scene names match whatever their letter case, so the replay and the next level share the
// boss prefix.
inline constexpr const char* kLevelScenePrefix = "level";
inline constexpr const char* kBossScenePrefix = "LevelBoss";
inline constexpr const char* kMapScene = "LevelManager";
inline constexpr const char* kHomeScene = "Home";

inline constexpr int kLevelsPerWorld = 15;
inline constexpr int kMaxBossNumber = 5;
inline constexpr int kMaxBlood = 3;
inline constexpr int kContinueSeconds = 10;
inline constexpr int kContinuePrice = 100;
inline constexpr Vec3 kPopStep{0.1f, 0.1f, 0.1f};
inline constexpr Color kContinueAffordable{1, 1, 1, 1};
inline constexpr Color kContinueTooDear{1, 1, 1, 0.3f};

inline bool isLive(const Component* c) {
    return c && !c->isDestroying() && !c->object().isDestroying();
}

inline void setShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.get()) {
        o->setActive(shown);
    }
}

inline void showNumber(const Ref<Text>& label, int number) {
    if (Text* t = label.get()) {
        t->text = std::to_string(number);
    }
}

inline void click() {
    if (AudioController* audio = AudioController::Instance()) {
        audio->ButtonClick();
    }
}

inline void playMenuTrack() {
    if (AudioController* audio = AudioController::Instance()) {
        audio->MusicPlay(kMenuTrack);
    }
}

}  // namespace wildhop::game_controller
