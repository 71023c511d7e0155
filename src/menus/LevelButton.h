#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace wildhop {

/// One level button of the world map; holds only the parts the map sets (the map wires
/// its tap itself).
class LevelButton final : public Behaviour {
    WILDHOP_COMPONENT(LevelButton)

public:
    /// Shows the level's label; its text is what a tap reports.
    Ref<Text> levelText;
    /// Copy of the level's unlock (1 = open).
    int unLock = 0;
    /// Shown when `unLock` is 1.
    Ref<SceneObject> levelUnLock;
    /// The first star mark under the button.
    Ref<SceneObject> star1;
    /// The second star mark.
    Ref<SceneObject> star2;
    /// The third star mark.
    Ref<SceneObject> star3;
    /// The lock picture, shown while the level is closed.
    Ref<SceneObject> levelLock;
    /// The open picture, shown once the level's key says open.
    Ref<SceneObject> levelUnlocked;
    /// The fields set in the scene editor.
    void describe(Fields& f) override;
};

}  // namespace wildhop
