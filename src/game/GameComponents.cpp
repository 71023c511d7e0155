// The one table of the game's behaviours by their content names.

#include "game/GameComponents.h"

#include "control/AudioController.h"
#include "control/CameraFollow.h"
#include "control/CameraShake.h"
#include "control/GameController.h"
#include "control/GameDataController.h"
#include "control/MapBottomZone.h"
#include "enemies/BallMonsterController.h"
#include "enemies/BuleMushroomMonster.h"
#include "enemies/MudMonsterController.h"
#include "enemies/MushroomController.h"
#include "enemies/RollEnemyControl.h"
#include "items/CheckpointControl.h"
#include "items/CoinItemController.h"
#include "items/StarItemController.h"
#include "mechanisms/RotateControl.h"
#include "player/BootStateControl.h"
#include "player/BulletController.h"
#include "player/ObjectPooler.h"
#include "player/PlayerController.h"

namespace wildhop {

void addGameComponents(ComponentRegistry& registry) {
    // Level control.
    registry.add<GameDataController>();
    registry.add<GameController>();
    registry.add<AudioController>();
    registry.add<CameraFollow>();
    registry.add<CameraShake>();
    registry.add<MapBottomZone>();
    // Player.
    registry.add<PlayerController>();
    registry.add<BootStateControl>();
    registry.add<ObjectPooler>();
    registry.add<BulletController>();
    // Enemies.
    registry.add<MushroomController>();
    registry.add<BuleMushroomMonster>();
    registry.add<RollEnemyControl>();
    registry.add<MudMonsterController>();
    registry.add<BallMonsterController>();
    // Collectibles and blocks.
    registry.add<CoinItemController>();
    registry.add<StarItemController>();
    registry.add<CheckpointControl>();
    // Level mechanisms.
    registry.add<RotateControl>();
}

const ComponentRegistry& gameComponents() {
    static const ComponentRegistry registry = [] {
        ComponentRegistry r;
        addPlatformComponents(r);
        addGameComponents(r);
        return r;
    }();
    return registry;
}

}  // namespace wildhop
