#pragma once

namespace wildhop {

class Engine;
class AnimationLibrary;

/// Advances every active animator by `dt` seconds: takes the first transition whose
/// conditions hold (a trigger is used up by it), steps the state's frames and shows the
/// current frame on the object's sprite renderer.
void updateAnimators(Engine& engine, const AnimationLibrary& library, float dt);

}  // namespace wildhop
