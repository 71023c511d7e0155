#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/render/ParticleEffect.h"

namespace wildhop {

class GameDataController;

/// A star of the level: rocks 9 degrees to either side at 30 degrees per second; the
/// player's touch counts it once towards the level's stars and puts it away.
class StarItemController final : public Behaviour {
    WILDHOP_COMPONENT(StarItemController)

private:
    float timeDirection = 0.3f;
    int direction = 1;

public:
    /// Shown when the star is taken.
    Ref<SceneObject> starCollected;
    /// Moved to the star and played when it is taken.
    Ref<ParticleEffect> starParticle;
    void describe(Fields& f) override;

private:
    Ref<GameDataController> gameData;

public:
    /// Finds the game data; the rocking starts with a 0.3 s swing.
    void onStart() override;
    /// Rocking about the z axis.
    void onFrame() override;
    /// Taken by the player, hurt or not.
    void onOverlapBegin(Collider& other) override;
};

}  // namespace wildhop
