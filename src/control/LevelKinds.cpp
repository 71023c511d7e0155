#include "control/LevelKinds.h"

#include <algorithm>

namespace wildhop {
namespace {

/// What an object is, by the behaviour that makes it so; the first match wins (the axe
/// swings on a bridge's rules, so it is named before the swinging bridge).
struct KindOf {
    const char* component;
    LevelKind kind;
    const char* name;
    /// The behaviour also moves clouds, bushes and signs: only an object the player can
    /// touch (one with a collider of its own or on a child) is a mechanism.
    bool onlyWhenTouchable = false;
    /// A further condition on the behaviour's fields; none when null.
    bool (*applies)(const ComponentDescription&) = nullptr;
};

/// A rocking `RotateControl` (the default); a spinning one turns a thrown banana.
bool rocks(const ComponentDescription& c) {
    const auto spins = c.fields.find("isNormal");
    return spins == c.fields.end() || !spins->is_boolean() || !spins->get<bool>();
}

constexpr KindOf kKinds[] = {
    {"MushroomController", LevelKind::Monster, "Mushroom"},
    {"BuleMushroomMonster", LevelKind::Monster, "BuleMushroom"},
    {"BatMonsterController", LevelKind::Monster, "Bat"},
    {"BeeMonsterControl", LevelKind::Monster, "Bee"},
    {"BeeHomeControl", LevelKind::Monster, "BeeHome"},
    {"ChickenMonsterController", LevelKind::Monster, "Chicken"},
    {"FlowerEnemy", LevelKind::Monster, "Flower"},
    {"FrogMonsterController", LevelKind::Monster, "Frog"},
    {"MonkeyMonsterControl", LevelKind::Monster, "Monkey"},
    {"MudMonsterController", LevelKind::Monster, "Mud"},
    {"RollEnemyControl", LevelKind::Monster, "Roller"},
    {"SpiderMonsterController", LevelKind::Monster, "Spider"},
    {"TreeMonsterController", LevelKind::Monster, "Tree"},
    {"BallMonsterController", LevelKind::Monster, "Ball"},
    {"AmazingMonster", LevelKind::Monster, "Ambush"},
    {"Boss1", LevelKind::Monster, "Boss1"},
    {"Boss2", LevelKind::Monster, "Boss2"},
    {"Boss3", LevelKind::Monster, "Boss3"},
    {"AxeController", LevelKind::Mechanism, "AxeSwing"},
    {"BridgeControl", LevelKind::Mechanism, "SwingBridge"},
    {"BrigdeController", LevelKind::Mechanism, "SinkBridge"},
    {"RedBridgeController", LevelKind::Mechanism, "FadeBridge"},
    {"RopeController", LevelKind::Mechanism, "Rope"},
    {"RopeChainController", LevelKind::Mechanism, "RopeChain"},
    {"SpringController", LevelKind::Mechanism, "SpringPad"},
    {"SawController", LevelKind::Mechanism, "Saw"},
    {"RamieController", LevelKind::Mechanism, "Spikes"},
    {"SpringJointController", LevelKind::Mechanism, "TetheredWeight"},
    {"RunnerLevel", LevelKind::Mechanism, "AutoRun", true},
    {"Translate", LevelKind::Mechanism, "Lift", true},
    {"TranslateControl", LevelKind::Mechanism, "Shuttle", true},
    {"ScaleControl", LevelKind::Mechanism, "Stretch", true},
    {"RotateControl", LevelKind::Mechanism, "Rocker", true, rocks},
    {"QuestionController", LevelKind::Item, "Block"},
    {"BrickController", LevelKind::Item, "Brick"},
    {"HearItemController", LevelKind::Item, "Heart"},
    {"BulletItemControl", LevelKind::Item, "Bullets"},
    {"ItemBootController", LevelKind::Item, "PowerUp"},
    {"CoinItemController", LevelKind::Coin, ""},
    {"StarItemController", LevelKind::Star, ""},
    {"CheckpointControl", LevelKind::Checkpoint, ""},
};

bool hasCollider(const ObjectDescription& o) {
    return o.component("BoxCollider") || o.component("CircleCollider");
}

bool touchable(const ObjectDescription& o) {
    return hasCollider(o) || std::any_of(o.children.begin(), o.children.end(), hasCollider);
}

bool matches(const ObjectDescription& o, const KindOf& k) {
    const ComponentDescription* c = o.component(k.component);
    if (!c || (k.onlyWhenTouchable && !touchable(o))) {
        return false;
    }
    return !k.applies || k.applies(*c);
}

}  // namespace

bool isGoal(const ObjectDescription& o) {
    return o.name == kGoalName && o.component("CheckpointControl") != nullptr;
}

std::optional<LevelThing> levelThingOf(const ObjectDescription& o) {
    for (const KindOf& k : kKinds) {
        if (matches(o, k)) {
            return LevelThing{k.kind, k.name};
        }
    }
    return std::nullopt;
}

}  // namespace wildhop
