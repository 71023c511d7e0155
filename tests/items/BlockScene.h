#pragma once

#include <array>
#include <string>

#include "items/BrickController.h"
#include "items/ItemScene.h"
#include "items/QuestionController.h"
#include "platform/physics/PhysicsBody.h"

namespace wildhop::testing {

// Question blocks and bricks in small level scenes, shared by their tests.

inline constexpr int kBrickClip = 10;
inline constexpr int kQuestionClip = 11;

/// Four fragment templates: weightless bodies with a sprite, no collider.
inline std::array<SceneObject*, 4> addFragmentTemplates(Engine& e) {
    std::array<SceneObject*, 4> out{};
    for (int i = 0; i < 4; ++i) {
        SceneObject& t = e.createTemplate("Fragment" + std::to_string(i + 1));
        t.add<PhysicsBody>().setGravityScale(0);
        t.add<SpriteRenderer>();
        out[static_cast<size_t>(i)] = &t;
    }
    return out;
}

/// An item template with a 0.5 box and the given name.
inline SceneObject& addItemTemplate(Engine& e, std::string name) {
    SceneObject& t = e.createTemplate(std::move(name));
    t.add<BoxCollider>().setSize({0.5f, 0.5f});
    return t;
}

/// A solid 1 × 1 block at `at` named `name` with its visible part and fragments, and the
/// scene's "ChildQuestions" (made once).
template <class T>
T& addBlock(Engine& e, Vec3 at, std::string name) {
    if (!e.findByName("ChildQuestions")) {
        e.createObject("ChildQuestions");
    }
    SceneObject& o = e.createObject(std::move(name));
    o.transform().setPosition(at);
    o.add<BoxCollider>().setSize({1, 1});
    SceneObject& shown = e.createObject("Shown", &o.transform());
    shown.add<SpriteRenderer>();
    T& block = o.add<T>();
    const auto fragments = addFragmentTemplates(e);
    block.fragment1 = fragments[0];
    block.fragment2 = fragments[1];
    block.fragment3 = fragments[2];
    block.fragment4 = fragments[3];
    if constexpr (std::is_same_v<T, QuestionController>) {
        block.question = &shown;
        block.coinItem = &addItemTemplate(e, "ItemCoin");
        block.bulletItem = &addItemTemplate(e, "ItemBullet");
        block.bootItem = &addItemTemplate(e, "ItemBoot");
        block.magnetItem = &addItemTemplate(e, "ItemMagnet");
        block.heartItem = &addItemTemplate(e, "ItemHeart");
    } else {
        block.brick = &shown;
    }
    return block;
}

/// The fragment copies under "ChildQuestions", in order.
inline std::array<SceneObject*, 4> fragmentsOf(Engine& e) {
    std::array<SceneObject*, 4> out{};
    Transform& list = e.findByName("ChildQuestions")->transform();
    for (size_t i = 0; i < 4 && i < list.childCount(); ++i) {
        out[i] = &list.child(i)->object();
    }
    return out;
}

}  // namespace wildhop::testing
