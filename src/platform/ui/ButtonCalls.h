#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"

namespace wildhop {

/// Binds a button on the same object to operations of the scene's behaviours, as content
/// sets them: `tapTargets[i]`'s component named by `tapCalls[i]` ("GameController.Pause") is
/// called on a tap; likewise for press and release.
class ButtonCalls final : public Behaviour {
    WILDHOP_COMPONENT(ButtonCalls)

public:
    ButtonCalls() = default;
    void describe(Fields& f) override;
    void onCreate() override;

    std::vector<Ref<SceneObject>> tapTargets;
    std::vector<std::string> tapCalls;
    std::vector<Ref<SceneObject>> pressTargets;
    std::vector<std::string> pressCalls;
    std::vector<Ref<SceneObject>> releaseTargets;
    std::vector<std::string> releaseCalls;

    /// Calls "Type.Operation" on the first component of that type on `target`; false (and a
    /// log line) when there is none.
    static bool call(SceneObject* target, const std::string& call);
};

}  // namespace wildhop
