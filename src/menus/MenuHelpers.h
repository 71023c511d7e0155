#pragma once

// Small helpers the menu behaviours share: showing objects, the click, the sound toggle
// of the home screen and the pause menu.

#include "platform/Handle.h"
#include "platform/SceneObject.h"

namespace wildhop {

class Engine;

namespace menus {

/// Shows or hides `object`; an unset reference is ignored.
void setShown(const Ref<SceneObject>& object, bool shown);
/// The button click of the sound service, when there is one.
void click();
/// Shows `soundOn` unless the saved "Mute" is 1; returns that saved value.
int showSavedSound(Engine& engine, const Ref<SceneObject>& soundOn);
/// The sound button: reads "Mute" into `mute`, chooses the opposite state, mutes or
/// unmutes through the sound service (which saves it) and shows `soundOn` while sound is
/// on. Returns the state chosen (true = muted).
bool toggleSound(Engine& engine, const Ref<SceneObject>& soundOn, int& mute);

}  // namespace menus
}  // namespace wildhop
