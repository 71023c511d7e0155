#pragma once

#include <array>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace wildhop {

class Engine;
class SceneObject;

/// The burst that question blocks and bricks share: four fragments waiting at the block
/// under the scene's "ChildQuestions", thrown apart when the block goes, and the patrol of a
/// mushroom that walks across the block cut half a unit before it.
struct BlockBurst {
    using Four = std::array<Ref<SceneObject>*, 4>;

    /// Copies the four templates, in order, under "ChildQuestions" (kept in `listChilds`;
    /// at the top of the scene when there is none) and puts each copy at `at`. An unset
    /// template leaves its fragment empty.
    static void spawnFragments(Engine& engine, Vec3 at, const Four& templates, const Four& children,
                               Ref<SceneObject>& listChilds);

    /// Cuts the patrol of the mushroom on `musMonster` (if any) at a block standing at x =
    /// `blockX`: one on the left (or exactly at the block) turns 0.5 before it, one on the
    /// right likewise; a bound already on the near side stays.
    static void cutPatrol(const Ref<SceneObject>& musMonster, float blockX);

    /// Gravity 2 for every fragment and a push each: the upper two up by `upperLift` and out
    /// by 100, the lower two up by 150 and out by 100. Each goes one second later. Fragments
    /// already gone are passed over.
    static void throwFragments(Engine& engine, const Four& children, float upperLift);

    /// The block, struck, rises by one unit and its box turns into a trigger, so that the
    /// player passes through what is left of it.
    static void lift(SceneObject& block);
    /// The block goes: its fragments thrown (as `throwFragments`), its visible part `shown`
    /// at once and the block itself 0.3 s later. An unset `shown` is passed over.
    static void breakUp(SceneObject& block, const Four& children, float upperLift,
                        const Ref<SceneObject>& shown);
};

}  // namespace wildhop
