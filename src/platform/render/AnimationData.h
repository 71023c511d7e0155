#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Animator.h"

// What the animators and particle effects play: loaded from content by AnimationLibrary.

namespace wildhop {

/// A state of an animator controller: the frames it shows.
struct AnimationState {
    std::string name;
    std::vector<std::string> frames;  // sprite names
    float fps = 10;
    bool loop = true;
};

/// One condition of a transition: a parameter compared with a value; a trigger or a bool
/// alone means "is set".
struct AnimationCondition {
    std::string parameter;
    enum class Test { IsSet, IsClear, Greater, Less } test = Test::IsSet;
    float value = 0;
};

struct AnimationTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimationCondition> when;  // all must hold
    bool afterEnd = false;                 // wait until a non-looping state has played once
};

/// States, transitions on named parameters, and the parameters' kinds
/// (content/animations/<name>.controller.json).
struct AnimatorController {
    std::string name;
    std::map<std::string, Animator::Kind> parameters;
    std::vector<AnimationState> states;
    std::vector<AnimationTransition> transitions;
    int start = 0;
};

/// A particle burst (content/effects/<name>.effect.json).
struct ParticleEffectDefinition {
    std::string name;
    int burst = 10;
    Vec2 speed{1, 3};  // units per second, drawn between the two
    Vec2 life{0.3f, 0.6f};
    float gravity = 1;   // times the world's gravity
    float size = 0.1f;   // world units
    float spread = 360;  // degrees around straight up
    Color color = Color::white();
    Color endColor{1, 1, 1, 0};
    std::string sprite;  // "" draws squares
};

}  // namespace wildhop
