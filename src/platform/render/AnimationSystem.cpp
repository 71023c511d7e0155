/*
 * Advances animators by dt and puts the name of the frame to show into the sprite renderer on the
 * same object. Transitions are tried in list order and at most one is taken per animator and call,
 * so a chain of states needs a call for each step.
 */
#include "platform/render/AnimationSystem.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/content/AnimationLibrary.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace wildhop {

namespace {

bool holds(const Animator& a, const AnimationCondition& c) {
    switch (c.test) {
        case AnimationCondition::Test::IsSet:
            return a.getBool(c.parameter) || a.isTriggerSet(c.parameter);
        case AnimationCondition::Test::IsClear:
            return !a.getBool(c.parameter) && !a.isTriggerSet(c.parameter);
        case AnimationCondition::Test::Greater:
            return a.getFloat(c.parameter) > c.value;
        case AnimationCondition::Test::Less:
            return a.getFloat(c.parameter) < c.value;
    }
    return false;
}

}  // namespace

void updateAnimators(Engine& engine, const AnimationLibrary& library, float dt) {
    for (Animator* a : engine.findAll<Animator>()) {
        const AnimatorController* c = library.controller(a->controller);
        if (!c || c->states.empty()) {
            continue;
        }
        // An index outside the controller's states, such as -1, starts the animator at the
        // beginning of the start state.
        if (a->state < 0 || a->state >= static_cast<int>(c->states.size())) {
            a->state = c->start;
            a->stateTime = 0;
        } else {
            a->stateTime += dt;
        }
        const AnimationState* s = &c->states[static_cast<size_t>(a->state)];
        float length = static_cast<float>(s->frames.size()) / s->fps;
        for (const auto& t : c->transitions) {
            // A from-any transition into the current state is skipped, or it would restart that
            // state on each call while its conditions hold.
            if ((t.from != a->state && t.from != -1) || (t.from == -1 && t.to == a->state)) {
                continue;
            }
            if (t.afterEnd && (s->loop || a->stateTime < length)) {
                continue;
            }
            bool all = true;
            for (const auto& cond : t.when) {
                all = all && holds(*a, cond);
            }
            if (!all) {
                continue;
            }
            // Triggers are used up only once all conditions hold; a transition that fails leaves
            // them set for a later one.
            for (const auto& cond : t.when) {
                a->consumeTrigger(cond.parameter);
            }
            a->state = t.to;
            a->stateTime = 0;
            s = &c->states[static_cast<size_t>(a->state)];
            break;
        }
        if (s->frames.empty()) {
            continue;  // refused by the content check; never divide by an empty state
        }
        // A long-held state keeps its frame count in range of the conversion.
        float shown = a->stateTime * s->fps;
        size_t frame = shown < 1e9f ? static_cast<size_t>(shown) : 0;
        // With 4 frames at 10 fps and a stateTime of 0.55, shown is 5.5 and frame 5: a loop shows
        // index 1, a non-looping state stays on index 3.
        frame = s->loop ? frame % s->frames.size() : std::min(frame, s->frames.size() - 1);
        if (auto* sprite = a->object().get<SpriteRenderer>()) {
            sprite->sprite = s->frames[frame];
        }
    }
}

}  // namespace wildhop
