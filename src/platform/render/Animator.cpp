/*
 * Keeps named parameters in one list searched by name. Setters go through slot, which adds or
 * retypes an entry, while the const readers use find and give 0 or false for a name that was never
 * set. A trigger is a flag that stays up until consumeTrigger or resetTrigger lowers it.
 */
#include "platform/render/Animator.h"

namespace wildhop {

// The reference points into parameters_, so a later call that adds an entry can invalidate it; the
// setters write through it at once. Retyping keeps the stored values: setFloat on a true bool
// leaves its flag true.
Animator::Parameter& Animator::slot(std::string_view name, Kind kind) {
    for (auto& p : parameters_) {
        if (p.name == name) {
            p.kind = kind;
            return p;
        }
    }
    parameters_.push_back({std::string(name), kind});
    return parameters_.back();
}

const Animator::Parameter* Animator::find(std::string_view name) const {
    for (const auto& p : parameters_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

void Animator::setFloat(std::string_view name, float value) {
    slot(name, Kind::Float).number = value;
}
void Animator::setBool(std::string_view name, bool value) {
    slot(name, Kind::Bool).flag = value;
}
void Animator::setTrigger(std::string_view name) {
    slot(name, Kind::Trigger).flag = true;
}
void Animator::resetTrigger(std::string_view name) {
    slot(name, Kind::Trigger).flag = false;
}

float Animator::getFloat(std::string_view name) const {
    const Parameter* p = find(name);
    return p ? p->number : 0.0f;
}

// The kind must match too, so a raised trigger reads as false here.
bool Animator::getBool(std::string_view name) const {
    const Parameter* p = find(name);
    return p && p->kind == Kind::Bool && p->flag;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const Parameter* p = find(name);
    return p && p->kind == Kind::Trigger && p->flag;
}

bool Animator::consumeTrigger(std::string_view name) {
    for (auto& p : parameters_) {
        if (p.name == name && p.kind == Kind::Trigger && p.flag) {
            p.flag = false;
            return true;
        }
    }
    return false;
}

}  // namespace wildhop
