#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace wildhop {

/// Drives an animation controller (content) through named parameters: floats, bools and
/// triggers. The controller's states read the parameters; behaviours only write them.
class Animator final : public Component {
    WILDHOP_COMPONENT(Animator)

public:
    enum class Kind { Float, Bool, Trigger };
    Animator() = default;
    void describe(Fields& f) override {
        f.asset("controller", controller, AssetKind::AnimatorController);
    }

    void setFloat(std::string_view name, float value);
    void setBool(std::string_view name, bool value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    float getFloat(std::string_view name) const;
    bool getBool(std::string_view name) const;
    /// A set trigger stays set until a transition takes it (or resetTrigger).
    bool isTriggerSet(std::string_view name) const;
    /// Takes a set trigger (used by the controller's transitions).
    bool consumeTrigger(std::string_view name);

    std::string controller;
    /// The controller state shown now (-1 before the first update) and its age in seconds.
    int state = -1;
    float stateTime = 0;

private:
    struct Parameter {
        std::string name;
        Kind kind;
        float number = 0;
        bool flag = false;
    };
    Parameter& slot(std::string_view name, Kind kind);
    const Parameter* find(std::string_view name) const;
    std::vector<Parameter> parameters_;
};

}  // namespace wildhop
