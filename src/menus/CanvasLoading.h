#pragma once

#include <string>

#include "menus/LoadingText.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace wildhop {

/// The first scene's loader, beside the consent panel: once consent exists it shows the
/// overlay, waits a second, loads the home screen at once and asks for the splash ad.
class CanvasLoading final : public Behaviour {
    WILDHOP_COMPONENT(CanvasLoading)

public:
    /// The overlay panel; inactive until the load starts.
    Ref<SceneObject> loadingScreen;
    /// The label inside the overlay with the animated text.
    Ref<Text> loadingText;
    /// The fields set in the scene editor.
    void describe(Fields& f) override;

private:
    LoadingText text;

public:
    /// Shows the first text.
    void onStart() override;
    /// Steps the text animation.
    void onFrame() override;

    /// Shows the overlay and starts the load of `level`.
    void LoadLevel(const std::string& level);

    /// The wait, the switch and the splash request.
    Routine LoadlevelProgress(std::string level);
};

}  // namespace wildhop
