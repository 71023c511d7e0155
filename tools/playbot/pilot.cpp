// wildhop_pilot: plays a monster proving ground from start to goal by reacting to what it
// sees, frame by frame, and writes the keys it pressed in the runner's input format. It
// walks right, stops to shoot the nearest monster ahead until it is dead, jumps steps and
// walls, and jumps a charging ambush monster. One live run, so it is quick:
//   wildhop_pilot --scene Bestiary --seed 1 --set-pref CurrentLevel=40 --set-pref Bullet=30
//                 --win-key Level41 --out content/playtests/Bestiary.input

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "control/GameController.h"
#include "enemies/AmazingMonster.h"
#include "enemies/BallMonsterController.h"
#include "enemies/BatMonsterController.h"
#include "enemies/BeeHomeControl.h"
#include "enemies/BeeMonsterControl.h"
#include "enemies/BuleMushroomMonster.h"
#include "enemies/ChickenMonsterController.h"
#include "enemies/FlowerEnemy.h"
#include "enemies/FrogMonsterController.h"
#include "enemies/MonkeyMonsterControl.h"
#include "enemies/MudMonsterController.h"
#include "enemies/MushroomController.h"
#include "enemies/RollEnemyControl.h"
#include "enemies/SpiderMonsterController.h"
#include "enemies/TreeMonsterController.h"
#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "player/PlayerController.h"

namespace wildhop {
namespace {

constexpr int kGroundLayer = 8;
constexpr float kFireReach = 8;  // shoots monsters this close ahead
constexpr float kSpiderReach = 3;
constexpr float kHiveReach = 3.6f;  // comes this close to a hive, so it lets out a bee first
constexpr int kFirePause = 10;      // frames between shots
constexpr int kGiveUp = 600;        // frames of shooting at one spot before walking on
constexpr int kSettle = 40;         // frames of waiting after a kill

struct Target {
    float x = 0;
    /// The height its collider spans, world y.
    float low = 0, high = 0;
    /// How close the player comes before it shoots.
    float reach = 0;
    bool found = false;
};

/// The height a monster's first collider spans (rotation and scale aside).
void heightOf(const SceneObject& o, float& low, float& high) {
    const float y = o.transform().position().y;
    low = high = y;
    if (const BoxCollider* box = o.get<BoxCollider>()) {
        low = y + box->offset().y - box->size().y / 2;
        high = y + box->offset().y + box->size().y / 2;
    } else if (const CircleCollider* circle = o.get<CircleCollider>()) {
        low = y + circle->offset().y - circle->radius();
        high = y + circle->offset().y + circle->radius();
    }
}

/// Whether a wall of the level (not the ground itself) stands between x0 and x1 somewhere
/// from height y0 to y1.
bool wallBetween(Engine& e, float x0, float x1, float y0, float y1) {
    for (SceneObject* o : e.findAllWithTag("wall")) {
        const BoxCollider* box = o->get<BoxCollider>();
        if (o->name() != "Wall" || !box) {
            continue;
        }
        const Vec3 at = o->transform().position();
        const Vec2 c{at.x + box->offset().x, at.y + box->offset().y};
        const Vec2 half{box->size().x / 2, box->size().y / 2};
        if (c.x + half.x > x0 && c.x - half.x < x1 && c.y + half.y > y0 && c.y - half.y < y1) {
            return true;
        }
    }
    return false;
}

/// The nearest monster ahead whose kill is not counted yet.
template <class T>
void nearest(Engine& e, float px, Target& best) {
    for (T* m : e.findAll<T>()) {
        if (m->view().killCounted || m->object().isDestroying()) {
            continue;
        }
        const float x = m->transform().position().x;
        if (x < px - 0.3f || (best.found && x >= best.x)) {
            continue;
        }
        // A hive must let out a bee first; a spider's pause at the bottom is short.
        const float reach = std::is_same_v<T, BeeHomeControl>            ? kHiveReach
                            : std::is_same_v<T, SpiderMonsterController> ? kSpiderReach
                                                                         : kFireReach;
        best = {x, 0, 0, reach, true};
        heightOf(m->object(), best.low, best.high);
    }
}

/// Names the kinds of which a monster is still alive.
template <class T>
void survivors(Engine& e, const char* name, std::string& out) {
    for (T* m : e.findAll<T>()) {
        if (!m->view().killCounted) {
            out += std::string(out.empty() ? "" : ", ") + name;
            return;
        }
    }
}

std::string survivingKinds(Engine& e) {
    std::string out;
    survivors<MushroomController>(e, "mushroom", out);
    survivors<BuleMushroomMonster>(e, "blue mushroom", out);
    survivors<RollEnemyControl>(e, "roller", out);
    survivors<MudMonsterController>(e, "mud monster", out);
    survivors<BallMonsterController>(e, "ball", out);
    survivors<BatMonsterController>(e, "bat", out);
    survivors<BeeMonsterControl>(e, "bee", out);
    survivors<BeeHomeControl>(e, "hive", out);
    survivors<ChickenMonsterController>(e, "chicken", out);
    survivors<MonkeyMonsterControl>(e, "monkey", out);
    survivors<FlowerEnemy>(e, "flower", out);
    survivors<TreeMonsterController>(e, "tree", out);
    survivors<FrogMonsterController>(e, "frog", out);
    survivors<SpiderMonsterController>(e, "spider", out);
    return out;
}

Target nearestMonster(Engine& e, float px) {
    Target t;
    nearest<MushroomController>(e, px, t);
    nearest<BuleMushroomMonster>(e, px, t);
    nearest<RollEnemyControl>(e, px, t);
    nearest<MudMonsterController>(e, px, t);
    nearest<BallMonsterController>(e, px, t);
    nearest<BatMonsterController>(e, px, t);
    nearest<BeeMonsterControl>(e, px, t);
    nearest<BeeHomeControl>(e, px, t);
    nearest<ChickenMonsterController>(e, px, t);
    nearest<MonkeyMonsterControl>(e, px, t);
    nearest<FlowerEnemy>(e, px, t);
    nearest<TreeMonsterController>(e, px, t);
    nearest<FrogMonsterController>(e, px, t);
    nearest<SpiderMonsterController>(e, px, t);
    return t;
}

/// Whether an ambush monster rushes at the player and is about to reach it.
bool chargeComing(Engine& e, Vec3 p) {
    for (AmazingMonster* m : e.findAll<AmazingMonster>()) {
        const Vec3 at = m->transform().position();
        const float dx = at.x - p.x;
        if (m->Speed() > 0 && dx > 0 && dx < 4.5f && std::fabs(at.y - p.y) < 1.5f) {
            return true;
        }
    }
    return false;
}

struct KeyEvent {
    int frame;
    Key key;
    bool down;
};

}  // namespace
}  // namespace wildhop

int main(int argc, char** argv) {
    using namespace wildhop;
    std::string scene = "Bestiary", out, winKey = "Level41";
    std::string contentDir = std::string(WILDHOP_SOURCE_DIR) + "/content";
    uint64_t seed = 1;
    int limit = 9000;
    std::vector<std::pair<std::string, int>> prefs;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--scene") {
            scene = v;
        } else if (a == "--seed") {
            seed = std::stoull(v);
        } else if (a == "--out") {
            out = v;
        } else if (a == "--content") {
            contentDir = v;
        } else if (a == "--win-key") {
            winKey = v;
        } else if (a == "--frames") {
            limit = std::stoi(v);
        } else if (a == "--set-pref" && v.find('=') != std::string::npos) {
            prefs.emplace_back(v.substr(0, v.find('=')), std::stoi(v.substr(v.find('=') + 1)));
        } else {
            std::fprintf(stderr,
                         "usage: wildhop_pilot --scene NAME --seed S [--set-pref KEY=VALUE]... "
                         "--win-key KEY --out FILE\n");
            return 2;
        }
    }
    ContentLibrary content(contentDir, gameComponents());
    Engine e;
    e.random().reseed(seed);
    content.registerScenes(e.scenes());
    content.settings().apply(e);
    for (const auto& [key, value] : prefs) {
        e.prefs().setInt(key, value);
    }

    std::vector<KeyEvent> events;
    bool held[kKeyCount] = {};
    auto set = [&](int frame, Key key, bool down) {
        if (held[static_cast<size_t>(key)] != down) {
            held[static_cast<size_t>(key)] = down;
            events.push_back({frame, key, down});
            e.input().setKey(key, down);
        }
    };
    int frame = 0;
    int kills = 0, lastKill = -1000;
    int lastShot = -100, lastJump = -100, shootingSince = -1;
    bool jumpedTwice = false;
    e.setInputFeed([&](Engine& en) {
        frame = static_cast<int>(en.time().frameCount());
        // Presses last one frame.
        set(frame, Key::Space, false);
        set(frame, Key::Up, false);
        PlayerController* player = en.findFirst<PlayerController>();
        if (!player) {
            return;
        }
        const Vec3 p = player->transform().position();
        // After a kill, give the body time to fall away before walking on: a bat's stays
        // solid while it dies.
        if (const int k = en.prefs().getInt("EnemyKilled", 0); k != kills) {
            kills = k;
            lastKill = frame;
        }
        const bool settling = frame - lastKill <= kSettle;
        const PhysicsBody* body = player->object().get<PhysicsBody>();
        const Vec2 v = body ? body->velocity() : Vec2{};
        const bool grounded = std::fabs(v.y) < 0.05f;
        const Target t = nearestMonster(en, p.x);
        const float reach = t.reach;
        // Shoot standing on the ground, with no wall in the way and the monster not wholly
        // below the line of fire; in the air, keep going (over a wall, onto a shelf).
        const float line = p.y + 0.5f;
        const bool blocked = wallBetween(en, p.x, t.x, p.y - 0.45f, line + 0.15f);
        const bool below = t.high < line - 0.12f;
        const bool shooting = grounded && t.found && t.x - p.x < reach && !below && !blocked &&
                              (shootingSince < 0 || frame - shootingSince < kGiveUp);
        if (shooting && shootingSince < 0) {
            shootingSince = frame;
        }
        if (!t.found || t.x - p.x >= reach) {
            shootingSince = -1;
        }
        set(frame, Key::Right, !(grounded && (shooting || settling)));
        // A shot flies half a unit above the player's middle, 0.15 in radius, 10 units a
        // second: fire when it can meet the monster and the last one has had time to arrive.
        const bool aligned = t.low < line + 0.12f && t.high > line - 0.12f;
        const int travel = static_cast<int>((t.x - p.x) / 10 * 60) + 4;
        if (shooting && aligned && frame - lastShot >= std::max(kFirePause, travel)) {
            set(frame, Key::Space, true);
            lastShot = frame;
        }
        const LayerMask ground = LayerMask::of(kGroundLayer);
        const bool stepAhead =
            static_cast<bool>(en.physics().probe({p.x, p.y - 0.3f}, {1, 0}, 0.75f, ground)) ||
            static_cast<bool>(en.physics().probe({p.x, p.y + 0.3f}, {1, 0}, 0.75f, ground));
        const bool jump = !shooting && !settling && (stepAhead || chargeComing(en, p));
        if (jump && grounded && frame - lastJump > 8) {
            set(frame, Key::Up, true);
            lastJump = frame;
            jumpedTwice = false;
        } else if (jump && !grounded && !jumpedTwice && v.y < 1 && frame - lastJump > 8) {
            set(frame, Key::Up, true);
            jumpedTwice = true;
        }
    });
    if (!e.openScene(scene)) {
        std::fprintf(stderr, "scene %s did not open\n", scene.c_str());
        return 1;
    }
    const bool trace = std::getenv("WILDHOP_PILOT_TRACE") != nullptr;
    int wonAt = -1;
    for (int i = 0; i < limit && wonAt < 0; ++i) {
        e.runFrame();
        if (trace && i % 60 == 0) {  // a line a second, to follow a run that fails
            const PlayerController* pc = e.findFirst<PlayerController>();
            const GameController* level = e.findFirst<GameController>();
            const Vec3 at = pc ? pc->transform().position() : Vec3{};
            const Target t = nearestMonster(e, at.x);
            std::fprintf(stderr, "%d: x %.2f y %.2f lives %d kills %d, next monster at %.2f\n", i,
                         at.x, at.y, level ? level->Blood() : -1,
                         e.prefs().getInt("EnemyKilled", 0), t.found ? t.x : -1.0f);
        }
        if (e.prefs().getInt(winKey, 0) == 1) {
            wonAt = static_cast<int>(e.time().frameCount());
        }
        GameController* gc = e.findFirst<GameController>();
        if (gc && gc->isGameOver) {
            std::fprintf(stderr, "lost at frame %d\n", static_cast<int>(e.time().frameCount()));
            break;
        }
    }
    const PlayerController* player = e.findFirst<PlayerController>();
    const GameController* gc = e.findFirst<GameController>();
    std::fprintf(stderr, "frame %d: x %.1f, lives %d, kills %d, %s\n",
                 static_cast<int>(e.time().frameCount()),
                 player ? player->transform().position().x : 0.0f, gc ? gc->Blood() : 0,
                 e.prefs().getInt("EnemyKilled", 0), wonAt >= 0 ? "won" : "not won");
    const std::string left = survivingKinds(e);
    std::fprintf(stderr, "still alive: %s\n", left.empty() ? "none" : left.c_str());
    if (wonAt < 0) {
        return 1;
    }
    std::ofstream file(out.empty() ? "/dev/stdout" : out);
    file << "# " << scene << ", seed " << seed << ": found by wildhop_pilot; shoots every monster "
         << "it can and reaches the goal (won at frame " << wonAt << ").\n";
    for (const auto& ev : events) {
        file << ev.frame << " " << keyName(ev.key) << " " << (ev.down ? "down" : "up") << "\n";
    }
    return 0;
}
