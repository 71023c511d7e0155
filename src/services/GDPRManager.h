#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"

namespace wildhop {

/// The one-time question of the first scene: may ads be personalised? Shows the panel
/// until the player answers, keeps the answer, and then has the first scene's loader go on
/// to the home screen; on every later start it passes straight on. The back key quits.
class GDPRManager final : public Behaviour {
    WILDHOP_COMPONENT(GDPRManager)

public:
    /// The consent panel with its yes and no buttons.
    Ref<SceneObject> gdpr;
    /// The fields set in the scene editor.
    void describe(Fields& f) override;
    /// The yes and no buttons.
    void describeOperations(Operations& ops) override;

private:
    bool answered = false;
    bool homeRequested = false;

public:
    /// Reads whether the question was answered on an earlier run.
    void onStart() override;
    /// Hides the panel once the answer exists (and starts the home load the first time),
    /// else shows it; the back key quits.
    void onFrame() override;

    /// The yes button: answered, personalised ads allowed.
    void setConsentYes();
    /// The no button: answered, no personalised ads.
    void setConsentNo();
};

}  // namespace wildhop
