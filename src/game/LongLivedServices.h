#pragma once

namespace wildhop {

class ContentLibrary;
class Engine;

/// Gives the current scene the services that a run from the first scene carries along (the
/// ad orchestrator, prefab "AdsService", and the sound service, prefab "SoundService"), each
/// only when the scene has none, so any scene opened on its own plays as it does in a full
/// run. A content folder without those prefabs gets none; false (with log lines) when one
/// has content errors.
bool addLongLivedServices(Engine& engine, ContentLibrary& content);

}  // namespace wildhop
