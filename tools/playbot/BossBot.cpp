#include "BossBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "bosses/Boss1.h"
#include "bosses/Boss2.h"
#include "bosses/Boss3.h"
#include "bosses/BossLevelManager.h"
#include "control/GameController.h"
#include "control/GameDataController.h"
#include "enemies/BeeMonsterControl.h"
#include "items/BulletItemControl.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/PhysicsBody.h"
#include "player/BulletController.h"
#include "player/PlayerController.h"

namespace wildhop {
namespace {

constexpr int kMaxFrames = 60 * 180;  // three minutes of play at most
constexpr int kAfterWin = 120;        // frames recorded past the win menu
constexpr float kShotSpeed = 10;      // the player's bullets, units a second
constexpr float kMuzzle = 0.5f;       // shots start half a unit above the player
constexpr float kReach = 0.12f;       // how near the fighter walks to where it wants to be
constexpr int kShotPause = 8;         // frames between two shots
constexpr float kBeeAlarm = 2.2f;     // a bee this near makes the fighter jump

struct KeyEvent {
    uint64_t frame;
    Key key;
    bool down;
};

/// Which boss the level holds and where its body is, seen from the fighter's side.
struct BossView {
    bool present = false;
    bool beaten = false;
    int blood = 0;
    float x = 0, bottom = 0, top = 0;
    /// Whether a shot fired now would still find the boss vulnerable.
    bool vulnerableOnArrival = false;
};

BossView look(Engine& e, float fromX) {
    BossView v;
    if (Boss1* b = e.findFirst<Boss1>()) {
        const Vec3 p = b->transform().position();
        v = {true, b->IsDie(), b->blood, p.x, p.y - 1.0f, p.y + 1.2f, !b->IsDie()};
    } else if (Boss2* b = e.findFirst<Boss2>()) {
        const Vec3 p = b->transform().position();
        v = {true, b->IsDie(), b->blood, p.x, p.y, p.y + 5.0f, !b->IsDie()};
    } else if (Boss3* b = e.findFirst<Boss3>()) {
        const Vec3 p = b->transform().position();
        const float flight = std::fabs(p.x - fromX) / kShotSpeed + 0.2f;
        const bool grounded = p.y < 1.3f;
        v = {true,
             b->IsDie(),
             b->blood,
             p.x,
             p.y,
             p.y + 3.2f,
             !b->IsDie() && b->IsNormal() && grounded && b->timeChageState > flight};
    }
    return v;
}

int bulletsInFlight(Engine& e) {
    return static_cast<int>(e.findAll<BulletController>().size());
}

}  // namespace

int runBossBot(ContentLibrary& content, const std::string& scene, uint64_t seed,
               const std::string& out) {
    Engine e;
    e.random().reseed(seed);
    content.registerScenes(e.scenes());
    content.settings().apply(e);
    e.prefs().setInt("Bullet", 5);
    e.prefs().setInt("Coin", 0);
    const int boss = scene.back() - '0';
    e.prefs().setInt("CurrentLevel", -boss);

    std::vector<KeyEvent> events;
    bool held[kKeyCount] = {};
    auto set = [&](Key key, bool down) {
        if (held[static_cast<size_t>(key)] != down) {
            held[static_cast<size_t>(key)] = down;
            events.push_back({e.time().frameCount(), key, down});
            e.input().setKey(key, down);
        }
    };
    float minX = 0, maxX = 0;
    int shotPause = 0;
    e.setInputFeed([&](Engine& en) {
        set(Key::Space, false);
        set(Key::Up, false);
        PlayerController* p = en.findFirst<PlayerController>();
        if (!p) {
            return;
        }
        const Vec3 at = p->transform().position();
        if (minX == maxX) {
            // The perch: the span of the manager's drop points.
            if (BossLevelManager* m = en.findFirst<BossLevelManager>()) {
                minX = 1e9f;
                maxX = -1e9f;
                for (const auto& t : m->listPoint) {
                    if (const Transform* tr = t.get()) {
                        minX = std::min(minX, tr->position().x);
                        maxX = std::max(maxX, tr->position().x);
                    }
                }
            }
        }
        const BossView b = look(en, at.x);
        if (b.beaten) {
            set(Key::Left, false);
            set(Key::Right, false);
            return;
        }
        // Where to stand: at an ammunition drop that waits, else where it is.
        float target = std::clamp(at.x, minX, maxX);
        for (BulletItemControl* item : en.findAll<BulletItemControl>()) {
            // A drop already taken flies off to the counter, away from the perch.
            const Vec3 d = item->transform().position();
            if (d.x >= minX - 0.5f && d.x <= maxX + 0.5f && std::fabs(d.y - at.y) < 1.5f) {
                target = d.x;
            }
        }
        const bool facingRight = p->transform().rotation().y == 0;
        const bool wantsRight = target > at.x + kReach || (!facingRight && target >= at.x);
        const bool wantsLeft = !wantsRight && target < at.x - kReach;
        set(Key::Right, wantsRight);
        set(Key::Left, wantsLeft);
        // Shoot when the boss is in line and every shot still needed is not already flying.
        const float shotY = at.y + kMuzzle;
        GameDataController* data = en.findFirst<GameDataController>();
        const bool inLine = b.present && shotY > b.bottom + 0.2f && shotY < b.top - 0.2f &&
                            b.x > at.x + 1 && b.vulnerableOnArrival;
        if (shotPause > 0) {
            --shotPause;
        } else if (facingRight && !wantsLeft && inLine && data && data->_Bullet() > 0 &&
                   bulletsInFlight(en) < b.blood) {
            set(Key::Space, true);
            shotPause = kShotPause;
        }
        // Jump at a bee that comes close: it then meets the player from below and is
        // stomped.
        const PhysicsBody* body = p->object().get<PhysicsBody>();
        const bool standing = body && std::fabs(body->velocity().y) < 0.01f;
        bool beeNear = false;
        for (BeeMonsterControl* bee : en.findAll<BeeMonsterControl>()) {
            if ((bee->transform().position() - at).magnitude() < kBeeAlarm) {
                beeNear = true;
            }
        }
        if (beeNear && standing) {
            set(Key::Up, true);
        }
    });
    if (!e.openScene(scene)) {
        std::fprintf(stderr, "no scene %s\n", scene.c_str());
        return 2;
    }
    int wonAt = -1;
    for (int i = 0; i < kMaxFrames; ++i) {
        e.runFrame();
        GameController* gc = e.findFirst<GameController>();
        if (gc && gc->isGameOver) {
            std::fprintf(stderr, "lost at frame %d\n", i + 1);
            return 1;
        }
        SceneObject* menu = gc ? gc->winGameMenu.get() : nullptr;
        if (wonAt < 0 && menu && menu->activeSelf()) {
            wonAt = i + 1;
        }
        if (wonAt > 0 && i + 1 >= wonAt + kAfterWin) {
            break;
        }
    }
    if (wonAt < 0) {
        std::fprintf(stderr, "the boss still stands after %d frames\n", kMaxFrames);
        return 1;
    }
    const int frames = wonAt + kAfterWin;
    GameController* gc = e.findFirst<GameController>();
    std::ofstream file(out.empty() ? "/dev/stdout" : out);
    file << "# " << scene << ", seed " << seed << ", five bullets: found by wildhop_playbot; "
         << "beats the boss. The win menu shows at frame " << wonAt << "; run " << frames
         << " frames.\n";
    for (const auto& ev : events) {
        file << ev.frame << " " << keyName(ev.key) << " " << (ev.down ? "down" : "up") << "\n";
    }
    std::fprintf(stderr, "won at frame %d with %d lives; run %d frames; coins %d\n", wonAt,
                 gc ? gc->Blood() : 0, frames, e.prefs().getInt("Coin", 0));
    return 0;
}

}  // namespace wildhop
