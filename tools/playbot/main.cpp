// wildhop_playbot: finds key presses that play a level from start to goal, by a beam search
// over short stretches of input replayed headless from the start, and writes them in the
// runner's input format. Level designers run it after changing a level:
//   wildhop_playbot --scene Level1 --seed 1 --out content/playtests/Level1.input
// Other levels name the key their win sets, the stars to take, the saved keys to start from
// and whether shots are worth trying:
//   wildhop_playbot --scene Playground --seed 1 --goal-key Level42 --stars 3 --fire
//                   --set-pref CurrentLevel=41 --set-pref Bullet=0 --out ...
// Boss levels (LevelBoss1 to LevelBoss3) are played by the fighter of BossBot.cpp instead.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BossBot.h"
#include "control/GameController.h"
#include "control/GameDataController.h"
#include "game/GameComponents.h"
#include "items/StarItemController.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "player/PlayerController.h"

namespace wildhop {
namespace {

constexpr int kStretch = 10;  // frames per decision
// Stars that pull the search (--star-pull): this far behind the player or ahead of it.
constexpr float kStarBehind = 4;
constexpr float kStarAhead = 12;

/// One decision: what the keys do during a stretch.
enum class Move { Right, RightJump, RightJumpTwice, Wait, Left, LeftJump, RightFire };
constexpr Move kMoves[] = {Move::Right, Move::RightJump, Move::RightJumpTwice,
                           Move::Wait,  Move::Left,      Move::LeftJump};
constexpr Move kMovesWithFire[] = {Move::Right, Move::RightJump, Move::RightJumpTwice, Move::Wait,
                                   Move::Left,  Move::LeftJump,  Move::RightFire};

struct KeyEvent {
    int frame;
    Key key;
    bool down;
};

/// What a search is for, and where a run starts.
struct Goal {
    std::string wonKey = "Level2";
    int stars = 3;
    bool fire = false;
    std::vector<std::pair<std::string, int>> prefs;  // after the default 5 bullets
    /// Key events played first (a designer's own opening); the search goes on from there.
    std::vector<KeyEvent> prefix;
    int prefixFrames = 0;
    /// Score lost per unit of distance to the nearest star not taken (0: no pull).
    float starPull = 0;
};

/// Reads the key lines ("FRAME KEY down|up") of an input file into the goal's prefix; the
/// search starts at the first stretch after its last event.
bool readPrefix(const std::string& path, Goal& goal) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "wildhop_playbot: cannot read %s\n", path.c_str());
        return false;
    }
    const std::pair<const char*, Key> names[] = {{"left", Key::Left},
                                                 {"right", Key::Right},
                                                 {"up", Key::Up},
                                                 {"space", Key::Space},
                                                 {"back", Key::Back}};
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        char key[16] = {}, state[8] = {};
        int frame = 0;
        if (std::sscanf(line.c_str(), "%d %15s %7s", &frame, key, state) != 3 || frame < 1) {
            std::fprintf(stderr, "wildhop_playbot: %s: not a key line: %s\n", path.c_str(),
                         line.c_str());
            return false;
        }
        const auto* k = std::find_if(std::begin(names), std::end(names),
                                     [&](const auto& n) { return std::string(key) == n.first; });
        if (k == std::end(names)) {
            std::fprintf(stderr, "wildhop_playbot: %s: unknown key %s\n", path.c_str(), key);
            return false;
        }
        goal.prefix.push_back({frame, k->second, std::string(state) == "down"});
        goal.prefixFrames = std::max(goal.prefixFrames, frame);
    }
    goal.prefixFrames = (goal.prefixFrames / kStretch + 1) * kStretch;
    return true;
}

/// The key events of a plan (one move a stretch), frames counted from 1.
std::vector<KeyEvent> eventsOf(const std::vector<Move>& plan) {
    std::vector<KeyEvent> out;
    bool rightHeld = false, leftHeld = false;
    for (size_t i = 0; i < plan.size(); ++i) {
        int f = static_cast<int>(i) * kStretch + 1;
        Move m = plan[i];
        bool right = m == Move::Right || m == Move::RightJump || m == Move::RightJumpTwice ||
                     m == Move::RightFire;
        bool left = m == Move::Left || m == Move::LeftJump;
        if (rightHeld && !right)
            out.push_back({f, Key::Right, false});
        if (leftHeld && !left)
            out.push_back({f, Key::Left, false});
        if (right && !rightHeld)
            out.push_back({f, Key::Right, true});
        if (left && !leftHeld)
            out.push_back({f, Key::Left, true});
        rightHeld = right;
        leftHeld = left;
        if (m == Move::RightJump || m == Move::RightJumpTwice || m == Move::LeftJump) {
            out.push_back({f, Key::Up, true});
            out.push_back({f + 1, Key::Up, false});
        }
        if (m == Move::RightJumpTwice) {
            out.push_back({f + 7, Key::Up, true});
            out.push_back({f + 8, Key::Up, false});
        }
        if (m == Move::RightFire) {
            out.push_back({f, Key::Space, true});
            out.push_back({f + 1, Key::Space, false});
        }
    }
    return out;
}

struct Outcome {
    float x = 0;
    /// How far the nearest star not taken yet is (not far behind, not far ahead).
    float starDistance = 0;
    float starPull = 0;
    int stars = 0;
    int coins = 0;
    bool lost = false;
    bool won = false;
    double score() const {
        if (lost) {
            return -1e9;
        }
        return (won ? 1e6 : 0) + stars * 2000.0 + coins * 5.0 + x * 10.0 - starPull * starDistance;
    }
};

class Runner {
public:
    Runner(ContentLibrary& content, std::string scene, uint64_t seed, Goal goal)
        : content_(content), scene_(std::move(scene)), seed_(seed), goal_(std::move(goal)) {}

    /// Plays the plan from the start and `extra` idle frames after it.
    Outcome play(const std::vector<Move>& plan, int extra = 0) {
        Engine e;
        e.random().reseed(seed_);
        content_.registerScenes(e.scenes());
        content_.settings().apply(e);
        e.prefs().setInt("Bullet", 5);
        for (const auto& [key, value] : goal_.prefs) {
            e.prefs().setInt(key, value);
        }
        std::vector<KeyEvent> events = goal_.prefix;
        for (KeyEvent ev : eventsOf(plan)) {
            ev.frame += goal_.prefixFrames;
            events.push_back(ev);
        }
        size_t next = 0;
        e.setInputFeed([&](Engine& en) {
            int frame = static_cast<int>(en.time().frameCount());
            while (next < events.size() && events[next].frame <= frame) {
                en.input().setKey(events[next].key, events[next].down);
                ++next;
            }
        });
        Outcome o;
        if (!e.openScene(scene_)) {
            o.lost = true;
            return o;
        }
        int frames = goal_.prefixFrames + static_cast<int>(plan.size()) * kStretch + extra;
        for (int i = 0; i < frames; ++i) {
            e.runFrame();
            GameController* gc = e.findFirst<GameController>();
            if (gc && gc->isGameOver) {
                o.lost = true;
                return o;
            }
        }
        PlayerController* p = e.findFirst<PlayerController>();
        GameDataController* data = e.findFirst<GameDataController>();
        o.x = p ? p->transform().position().x : 0;
        o.won = e.prefs().getInt(goal_.wonKey) == 1;
        // Hurt at all counts as lost: the recorded run should be a clean one. (A won level
        // marks the player dead too, so that flag says nothing here.)
        o.lost = !o.won && (!p || gcBlood(e) < 3 || e.sceneName() != scene_);
        o.stars = data ? data->_StarInLevel() : 0;
        if (p && goal_.starPull > 0) {
            // A pull towards stars off the straight way (a ledge above, a hollow below).
            const Vec3 at = p->transform().position();
            for (StarItemController* star : e.findAll<StarItemController>()) {
                const Vec3 s = star->transform().position();
                if (!star->object().activeInHierarchy() || star->object().isDestroying() ||
                    s.x < at.x - kStarBehind || s.x > at.x + kStarAhead) {
                    continue;
                }
                const float d = std::hypot(s.x - at.x, s.y - at.y);
                if (o.starPull == 0 || d < o.starDistance) {
                    o.starDistance = d;
                    o.starPull = goal_.starPull;
                }
            }
        }
        o.coins = data ? data->_Coin() : 0;
        return o;
    }

private:
    static int gcBlood(Engine& e) {
        GameController* gc = e.findFirst<GameController>();
        return gc ? gc->Blood() : 0;
    }
    ContentLibrary& content_;
    std::string scene_;
    uint64_t seed_;
    Goal goal_;
};

/// Plays every plan, split over `jobs` forked copies of the bot (each plays from the start,
/// so they share nothing but the pipe their outcomes come back through).
std::vector<Outcome> playAll(Runner& runner, const std::vector<std::vector<Move>>& plans, int extra,
                             int jobs) {
    std::vector<Outcome> out(plans.size());
    const size_t n = plans.size();
    jobs = std::max(1, std::min<int>(jobs, static_cast<int>(n)));
    if (jobs == 1) {
        for (size_t i = 0; i < n; ++i) {
            out[i] = runner.play(plans[i], extra);
        }
        return out;
    }
    std::vector<std::pair<pid_t, int>> workers;
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        if (pipe(fds) != 0) {
            break;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            for (size_t i = j; i < n; i += jobs) {
                Outcome o = runner.play(plans[i], extra);
                if (write(fds[1], &o, sizeof o) != static_cast<ssize_t>(sizeof o)) {
                    _exit(1);
                }
            }
            _exit(0);
        }
        close(fds[1]);
        workers.emplace_back(pid, fds[0]);
    }
    // A copy that could not be started leaves its share to this process.
    for (int j = static_cast<int>(workers.size()); j < jobs; ++j) {
        for (size_t i = j; i < n; i += jobs) {
            out[i] = runner.play(plans[i], extra);
        }
    }
    for (size_t j = 0; j < workers.size(); ++j) {
        for (size_t i = j; i < n; i += jobs) {
            Outcome o;
            if (read(workers[j].second, &o, sizeof o) != static_cast<ssize_t>(sizeof o)) {
                o = Outcome{};
                o.lost = true;
            }
            out[i] = o;
        }
        close(workers[j].second);
        waitpid(workers[j].first, nullptr, 0);
    }
    return out;
}

}  // namespace
}  // namespace wildhop

namespace {
constexpr const char* kUsage =
    "usage: wildhop_playbot --scene NAME --seed S --out FILE [--goal-key KEY] [--stars N]\n"
    "         [--set-pref KEY=VALUE]... [--fire] [--prefix FILE] [--star-pull W]\n"
    "         [--beam N (8)] [--max-stretches N (300, 10 frames each)] [--jobs N] [--content DIR]\n"
    "  --goal-key: the key the win sets (Level<N+1> for level N; default Level2)\n"
    "  a level with moving platforms may need a wider beam (24), a run over 50 s more stretches\n";
}  // namespace

int main(int argc, char** argv) {
    using namespace wildhop;
    std::string scene = "Level1", out, contentDir = std::string(WILDHOP_SOURCE_DIR) + "/content";
    uint64_t seed = 1;
    int beam = 8, maxStretches = 300;
    int jobs = static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
    Goal goal;
    for (int i = 1; i < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--fire") {
            goal.fire = true;
            --i;  // a flag without a value
            continue;
        }
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (i + 1 >= argc) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        std::string v = argv[i + 1];
        if (a == "--scene")
            scene = v;
        else if (a == "--seed")
            seed = std::stoull(v);
        else if (a == "--out")
            out = v;
        else if (a == "--content")
            contentDir = v;
        else if (a == "--beam")
            beam = std::stoi(v);
        else if (a == "--prefix") {
            if (!readPrefix(v, goal)) {
                return 2;
            }
        } else if (a == "--goal-key")
            goal.wonKey = v;
        else if (a == "--stars")
            goal.stars = std::stoi(v);
        else if (a == "--star-pull")
            goal.starPull = std::stof(v);
        else if (a == "--jobs")
            jobs = std::max(1, std::stoi(v));
        else if (a == "--max-stretches")
            maxStretches = std::stoi(v);
        else if (a == "--set-pref" && v.find('=') != std::string::npos && v.find('=') > 0)
            goal.prefs.emplace_back(v.substr(0, v.find('=')), std::stoi(v.substr(v.find('=') + 1)));
        else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    ContentLibrary content(contentDir, gameComponents());
    if (scene.rfind("LevelBoss", 0) == 0) {
        // A boss fight is not a walk to a goal: a fighter that reacts to the boss plays it.
        return runBossBot(content, scene, seed, out);
    }
    Runner runner(content, scene, seed, goal);
    struct Candidate {
        std::vector<Move> plan;
        Outcome outcome;
    };
    std::vector<Candidate> frontier{{{}, {}}};
    std::vector<Move> found;
    for (int step = 0; step < maxStretches && found.empty(); ++step) {
        std::vector<std::vector<Move>> plans;
        for (const auto& c : frontier) {
            const auto moves =
                goal.fire ? std::vector<Move>(std::begin(kMovesWithFire), std::end(kMovesWithFire))
                          : std::vector<Move>(std::begin(kMoves), std::end(kMoves));
            for (Move m : moves) {
                plans.push_back(c.plan);
                plans.back().push_back(m);
            }
        }
        // Look a little ahead, so a jump that ends in a pit is seen as one.
        const std::vector<Outcome> outcomes = playAll(runner, plans, 30, jobs);
        std::vector<Candidate> next;
        for (size_t i = 0; i < plans.size(); ++i) {
            if (!outcomes[i].lost) {
                next.push_back({std::move(plans[i]), outcomes[i]});
            }
        }
        if (next.empty()) {
            std::fprintf(stderr, "no way on after %d stretches\n", step);
            return 1;
        }
        std::sort(next.begin(), next.end(), [](const Candidate& a, const Candidate& b) {
            return a.outcome.score() > b.outcome.score();
        });
        // Keep the best, but not many that are in the same place with the same stars.
        frontier.clear();
        for (auto& c : next) {
            bool same = std::any_of(frontier.begin(), frontier.end(), [&](const Candidate& f) {
                return f.outcome.stars == c.outcome.stars &&
                       std::abs(f.outcome.x - c.outcome.x) < 0.3f;
            });
            if (!same) {
                frontier.push_back(std::move(c));
            }
            if (static_cast<int>(frontier.size()) >= beam) {
                break;
            }
        }
        const Outcome& best = frontier.front().outcome;
        std::fprintf(stderr, "stretch %d: x %.1f stars %d coins %d%s\n", step, best.x, best.stars,
                     best.coins, best.won ? " won" : "");
        if (best.won && best.stars >= goal.stars) {
            found = frontier.front().plan;
        }
    }
    if (found.empty()) {
        std::fprintf(stderr, "no plan found\n");
        return 1;
    }
    std::ofstream file(out.empty() ? "/dev/stdout" : out);
    file << "# " << scene << ", seed " << seed << ": found by wildhop_playbot; "
         << "takes every star and reaches the goal.\n";
    for (const auto& e : goal.prefix) {
        file << e.frame << " " << keyName(e.key) << " " << (e.down ? "down" : "up") << "\n";
    }
    for (const auto& e : eventsOf(found)) {
        file << e.frame + goal.prefixFrames << " " << keyName(e.key) << " "
             << (e.down ? "down" : "up") << "\n";
    }
    std::fprintf(stderr, "plan of %zu frames\n", found.size() * kStretch);
    return 0;
}
