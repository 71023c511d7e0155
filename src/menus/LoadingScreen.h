#pragma once

#include <memory>
#include <string>

#include "menus/LoadingText.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/SceneRegistry.h"
#include "platform/ui/Text.h"

namespace wildhop {

/// Every scene change after the first one: shows the "LOADING." overlay, waits a second,
/// loads the new scene in the background and lets it take over once it is ready. One sits
/// in every scene but the first (home screen, world map, every level).
///
/// The first request wins: while a load is under way later requests are ignored until the
/// switch. A scene that does not exist (a level not built yet) is refused with one line in
/// the development log and nothing changes; callers that store keys or hide menus before a
/// scene change do that only when their request was taken.
class LoadingScreen final : public Behaviour {
    WILDHOP_COMPONENT(LoadingScreen)

public:
    /// The overlay panel; inactive until a load starts.
    Ref<SceneObject> loadingScreen;
    /// The label inside the overlay with the animated text.
    Ref<Text> loadingText;
    /// The fields set in the scene editor.
    void describe(Fields& f) override;

private:
    LoadingText text;
    std::shared_ptr<SceneLoad> ao;
    bool loading = false;

public:
    /// Shows the first text.
    void onStart() override;
    /// Steps the text animation.
    void onFrame() override;

    /// Starts changing to the scene `level` (matched whatever its letter case). True when
    /// the request was taken; false when a load is already under way or no scene has that
    /// name (logged).
    bool LoadLevel(const std::string& level);
    /// Whether a load is under way.
    bool isLoading() const { return loading; }
    /// The background load, once it has begun (empty before).
    const SceneLoad* load() const { return ao.get(); }

    /// The wait, the background load and its activation.
    Routine LoadlevelProgress(std::string level);
};

/// The first LoadingScreen of the engine's scene, or null.
LoadingScreen* firstLoadingScreen(Engine& engine);

}  // namespace wildhop
