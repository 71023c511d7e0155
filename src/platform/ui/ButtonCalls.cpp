/*
 * Turns pairs of target and "Type.Operation" text into handlers on the button of the same object.
 * Binding happens once at creation, but the component is looked up by type name at each call.
 */
#include "platform/ui/ButtonCalls.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"

namespace wildhop {

namespace {

void bindCalls(std::vector<Button::Handler>& handlers, const std::vector<Ref<SceneObject>>& targets,
               const std::vector<std::string>& calls) {
    // A call without a matching target gets an empty one, which call() turns down without logging.
    for (size_t i = 0; i < calls.size(); ++i) {
        Ref<SceneObject> target = i < targets.size() ? targets[i] : Ref<SceneObject>();
        std::string call = calls[i];
        // Captures copies, so later changes to the lists do not reach handlers already bound.
        handlers.push_back([target, call] { ButtonCalls::call(target.get(), call); });
    }
}

}  // namespace

void ButtonCalls::describe(Fields& f) {
    f("tapTargets", tapTargets);
    f("tapCalls", tapCalls);
    f("pressTargets", pressTargets);
    f("pressCalls", pressCalls);
    f("releaseTargets", releaseTargets);
    f("releaseCalls", releaseCalls);
}

bool ButtonCalls::call(SceneObject* target, const std::string& call) {
    if (!target) {
        return false;
    }
    auto dot = call.find('.');
    std::string type = call.substr(0, dot);
    // Text without a dot is all type, with an empty operation.
    std::string operation = dot == std::string::npos ? std::string() : call.substr(dot + 1);
    for (const auto& c : target->components()) {
        if (!c->isDestroying() && type == c->typeName()) {
            // A component that refuses the operation does not end the search; a later one of the
            // same type may take it.
            if (c->invoke(operation)) {
                return true;
            }
        }
    }
    target->engine().log().write("Button call " + call + " found nothing on " + target->name());
    return false;
}

void ButtonCalls::onCreate() {
    Button* button = object().get<Button>();
    if (!button) {
        return;
    }
    bindCalls(button->onTap, tapTargets, tapCalls);
    bindCalls(button->onPress, pressTargets, pressCalls);
    bindCalls(button->onRelease, releaseTargets, releaseCalls);
}

}  // namespace wildhop
