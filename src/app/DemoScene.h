#pragma once

namespace wildhop {

class SceneRegistry;

/// The built-in scene "Demo": a ball dropped onto a floor. It counts its landings in the
/// saved key "DemoLandings", so a headless run shows physics, contacts and the store.
void addDemoScene(SceneRegistry& scenes);

}  // namespace wildhop
