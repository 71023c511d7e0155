#include "menus/MenuHelpers.h"

#include "control/AudioController.h"
#include "control/PrefKeys.h"
#include "platform/Engine.h"

namespace wildhop::menus {

void setShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.get()) {
        o->setActive(shown);
    }
}

void click() {
    if (AudioController* audio = AudioController::Instance()) {
        audio->ButtonClick();
    }
}

int showSavedSound(Engine& engine, const Ref<SceneObject>& soundOn) {
    const int mute = engine.prefs().getInt(kMuteKey, 0);
    setShown(soundOn, mute != 1);
    return mute;
}

bool toggleSound(Engine& engine, const Ref<SceneObject>& soundOn, int& mute) {
    mute = engine.prefs().getInt(kMuteKey, 0);
    const bool isMute = mute != 1;
    if (AudioController* audio = AudioController::Instance()) {
        audio->Mute(isMute);
    } else {
        // No sound service in this scene (a scene opened on its own): the choice is still
        // kept for the next one.
        engine.prefs().setInt(kMuteKey, isMute ? 1 : 0);
    }
    setShown(soundOn, !isMute);
    return isMute;
}

}  // namespace wildhop::menus
