#pragma once

namespace wildhop {

class ContentLibrary;
class Engine;

// A run that starts from the first scene carries the ad orchestrator (prefab "AdsService")
// and the sound service (prefab "SoundService") into every later scene. A scene opened on
// its own gets the same through these two calls, so it plays as it does in a full run. A
// content folder without those prefabs gets none; false (with log lines) when one has
// content errors.

/// Before the scene opens: the orchestrator, so it is set up before anything in the scene
/// asks for an ad (a copy in the scene then removes itself).
bool addServicesBeforeScene(Engine& engine, ContentLibrary& content);
/// After the scene opened: the sound service, when the scene has none of its own.
bool addServicesAfterScene(Engine& engine, ContentLibrary& content);

}  // namespace wildhop
