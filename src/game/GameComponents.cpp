// The one table of the game's behaviours by their content names.

#include "game/GameComponents.h"

#include "bosses/Boss1.h"
#include "bosses/Boss2.h"
#include "bosses/Boss2Control.h"
#include "bosses/Boss3.h"
#include "bosses/BossLevelManager.h"
#include "bosses/BossTrack.h"
#include "control/AudioController.h"
#include "control/CameraFollow.h"
#include "control/CameraShake.h"
#include "control/GameController.h"
#include "control/GameDataController.h"
#include "control/MapBottomZone.h"
#include "control/OnScreenControls.h"
#include "enemies/ActiveAmazingMonster.h"
#include "enemies/AmazingMonster.h"
#include "enemies/BallMonsterController.h"
#include "enemies/BananaControl.h"
#include "enemies/BatMonsterController.h"
#include "enemies/BeeHomeControl.h"
#include "enemies/BeeMonsterControl.h"
#include "enemies/BuleMushroomMonster.h"
#include "enemies/ChickenBulletController.h"
#include "enemies/ChickenMonsterController.h"
#include "enemies/FlowerEnemy.h"
#include "enemies/FrogMonsterController.h"
#include "enemies/MonkeyMonsterControl.h"
#include "enemies/MudMonsterController.h"
#include "enemies/MushroomController.h"
#include "enemies/RollEnemyControl.h"
#include "enemies/SpiderMonsterController.h"
#include "enemies/TreeMonsterController.h"
#include "items/BrickController.h"
#include "items/BulletItemControl.h"
#include "items/CheckpointControl.h"
#include "items/CoinItemController.h"
#include "items/HearItemController.h"
#include "items/ItemBootController.h"
#include "items/QuestionController.h"
#include "items/StarItemController.h"
#include "mechanisms/AxeController.h"
#include "mechanisms/BridgeControl.h"
#include "mechanisms/BrigdeController.h"
#include "mechanisms/BulletTranslate.h"
#include "mechanisms/EditorGrid.h"
#include "mechanisms/HelpController.h"
#include "mechanisms/LineRendererControl.h"
#include "mechanisms/RamieController.h"
#include "mechanisms/RedBridgeController.h"
#include "mechanisms/RopeChainController.h"
#include "mechanisms/RopeController.h"
#include "mechanisms/RotateControl.h"
#include "mechanisms/RunnerLevel.h"
#include "mechanisms/SawController.h"
#include "mechanisms/ScaleControl.h"
#include "mechanisms/SpringController.h"
#include "mechanisms/SpringJointController.h"
#include "mechanisms/Translate.h"
#include "mechanisms/TranslateControl.h"
#include "menus/CanvasLoading.h"
#include "menus/HomeControl.h"
#include "menus/LevelButton.h"
#include "menus/LevelManager.h"
#include "menus/LoadingScreen.h"
#include "menus/PauseManager.h"
#include "player/BootStateControl.h"
#include "player/BulletController.h"
#include "player/ObjectPooler.h"
#include "player/PlayerController.h"
#include "services/AdsManager.h"
#include "services/GDPRManager.h"
#include "services/UpdatePopup.h"

namespace wildhop {

// Fills the registry it is given and touches nothing else, so the caller decides what else goes
// in. Each call names a concrete class, whose header has to be included above: a new behaviour
// needs both the include and a line here. The group headings are for readers only, as all calls go
// to the same registry.
void addGameComponents(ComponentRegistry& registry) {
    // Level control.
    registry.add<GameDataController>();
    // The spider and the tree monster look this one up through Instance(engine()) each time they
    // build their view.
    registry.add<GameController>();
    // addServicesAfterScene searches an opened scene for this type before it builds the sound
    // prefab. Bricks play their break sound through it and break silently when there is no
    // instance.
    registry.add<AudioController>();
    registry.add<CameraFollow>();
    registry.add<CameraShake>();
    registry.add<MapBottomZone>();
    registry.add<OnScreenControls>();
    // Player.
    registry.add<PlayerController>();
    registry.add<BootStateControl>();
    registry.add<ObjectPooler>();
    registry.add<BulletController>();
    // Enemies.
    registry.add<MushroomController>();
    // A class of its own, apart from MushroomController, which is the type BlockBurst::cutPatrol
    // asks for when it shortens a patrol.
    registry.add<BuleMushroomMonster>();
    registry.add<RollEnemyControl>();
    registry.add<MudMonsterController>();
    registry.add<BallMonsterController>();
    registry.add<BatMonsterController>();
    registry.add<BeeMonsterControl>();
    registry.add<BeeHomeControl>();
    registry.add<ChickenMonsterController>();
    registry.add<ChickenBulletController>();
    registry.add<MonkeyMonsterControl>();
    registry.add<BananaControl>();
    registry.add<FlowerEnemy>();
    // Handles overlaps but not contacts, whereas the spider handles both.
    registry.add<TreeMonsterController>();
    registry.add<FrogMonsterController>();
    // Makes its line renderer itself on its first frame, so content supplies the anchor, the
    // colour and the range but no thread.
    registry.add<SpiderMonsterController>();
    registry.add<AmazingMonster>();
    registry.add<ActiveAmazingMonster>();
    // Bosses.
    registry.add<BossLevelManager>();
    registry.add<Boss1>();
    registry.add<Boss2>();
    registry.add<Boss2Control>();
    registry.add<Boss3>();
    registry.add<BossTrack>();
    // Collectibles and blocks.
    registry.add<CoinItemController>();
    registry.add<StarItemController>();
    registry.add<CheckpointControl>();
    registry.add<BulletItemControl>();
    registry.add<HearItemController>();
    registry.add<ItemBootController>();
    registry.add<QuestionController>();
    // Content gives it four fragment templates, a visible part and a mushroom whose patrol it may
    // cut. The fragments it throws are copies made in onStart, not the templates.
    registry.add<BrickController>();
    // Level mechanisms.
    registry.add<BridgeControl>();
    // The spelling is that of the class and its header. BridgeControl above is a separate type, so
    // neither entry can replace the other.
    registry.add<BrigdeController>();
    registry.add<RedBridgeController>();
    registry.add<SpringController>();
    registry.add<SpringJointController>();
    registry.add<RopeController>();
    registry.add<RopeChainController>();
    registry.add<Translate>();
    // Separate from Translate above and BulletTranslate below; the three similar names are three
    // entries.
    registry.add<TranslateControl>();
    registry.add<ScaleControl>();
    registry.add<RotateControl>();
    registry.add<BulletTranslate>();
    registry.add<SawController>();
    registry.add<AxeController>();
    registry.add<LineRendererControl>();
    registry.add<RamieController>();
    registry.add<HelpController>();
    registry.add<RunnerLevel>();
    registry.add<EditorGrid>();
    // Menus and navigation.
    registry.add<LoadingScreen>();
    registry.add<CanvasLoading>();
    registry.add<HomeControl>();
    registry.add<LevelManager>();
    registry.add<LevelButton>();
    registry.add<PauseManager>();
    // Ads and online services.
    registry.add<GDPRManager>();
    // addServicesBeforeScene asks for the instance of this class first and builds the AdsService
    // prefab only when there is none.
    registry.add<AdsManager>();
    registry.add<UpdatePopup>();
}

// The first call builds the registry and later calls return the same one. C++ runs the initialiser
// of a function static once even if several threads arrive together. The reference stays valid
// until statics are destroyed at exit, so callers need not copy it.
const ComponentRegistry& gameComponents() {
    // The lambda is called on the spot, which lets the registry be const although it takes several
    // calls to fill.
    static const ComponentRegistry registry = [] {
        ComponentRegistry r;
        // Both sets go into the local registry before it is returned, so no caller can see one
        // that holds only the platform's parts. If either call throws, the static stays
        // uninitialised and the next call starts again.
        addPlatformComponents(r);
        addGameComponents(r);
        return r;
    }();
    return registry;
}

}  // namespace wildhop
