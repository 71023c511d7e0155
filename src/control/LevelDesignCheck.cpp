#include "control/LevelDesignCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "control/LevelKinds.h"
#include "platform/content/ContentLibrary.h"

namespace wildhop {

namespace {

// The player's reach, generous on purpose: a jump and the air jump rise under six units, a
// run-up carries a jump across fewer than ten; a ride (a bridge, a rope, a monster's bounce)
// may carry it ten more, a fall a little further for every unit it drops.
constexpr float kJumpRise = 6.5f;
constexpr float kJumpAcross = 10;
constexpr float kRide = 10;
constexpr float kFallAcross = 1.5f;       // extra units across for every unit of drop
constexpr float kFallAcrossMax = 30;      // of a drop's extra
constexpr float kBody = 1;                // the player's height above its feet
constexpr float kOverlap = 0.05f;         // touching is not overlapping
constexpr float kBuried = 0.45f;          // how deep in the ground a star cannot be touched
constexpr const char* kMapIds = "tiled";  // the ids the map reader gives the objects it places

// Behaviours of solid things that stay where they are placed.
constexpr const char* kFixedBehaviours[] = {"BrickController", "QuestionController",
                                            "SpringController"};
// Parts that neither move an object nor act on their own.
constexpr const char* kPassiveParts[] = {"BoxCollider", "CircleCollider", "SpriteRenderer",
                                         "Animator",    "ParticleEffect", "AudioSource",
                                         "EditorGrid",  "TileLayer",      "LineRenderer"};

struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > kOverlap &&
               std::min(y1, o.y1) - std::max(y0, o.y0) > kOverlap;
    }
    bool holds(float x, float y, float margin = 0) const {
        return x > x0 + margin && x < x1 - margin && y > y0 + margin && y < y1 - margin;
    }
};

struct Colliders {
    std::vector<Box> solid, triggers;
};

Vec2 pair(const nlohmann::json& fields, const char* name, Vec2 fallback) {
    const auto it = fields.find(name);
    if (it == fields.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number()) {
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

float number(const nlohmann::json& fields, const char* name, float fallback) {
    const auto it = fields.find(name);
    return it != fields.end() && it->is_number() ? it->get<float>() : fallback;
}

/// Every collider of an object's tree in world units (rotation aside, as placed).
void collect(const ObjectDescription& o, Vec3 parentPosition, Vec3 parentScale, Colliders& out) {
    const Vec3 at = parentPosition + Vec3::scale(parentScale, o.position);
    const Vec3 scale = Vec3::scale(parentScale, o.scale);
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    for (const ComponentDescription& c : o.components) {
        const bool box = c.type == "BoxCollider", circle = c.type == "CircleCollider";
        if (!box && !circle) {
            continue;
        }
        const Vec2 offset = pair(c.fields, "offset", {0, 0});
        Vec2 half{0.5f, 0.5f};
        if (box) {
            const Vec2 size = pair(c.fields, "size", {1, 1});
            half = {size.x / 2, size.y / 2};
        } else {
            half.x = half.y = number(c.fields, "radius", 0.5f);
        }
        const float cx = at.x + offset.x * scale.x, cy = at.y + offset.y * scale.y;
        const Box b{cx - half.x * sx, cy - half.y * sy, cx + half.x * sx, cy + half.y * sy};
        const auto trigger = c.fields.find("isTrigger");
        const bool isTrigger =
            trigger != c.fields.end() && trigger->is_boolean() && trigger->get<bool>();
        (isTrigger ? out.triggers : out.solid).push_back(b);
    }
    for (const ObjectDescription& child : o.children) {
        collect(child, at, scale, out);
    }
}

template <class F>
bool anyComponent(const ObjectDescription& o, const F& pred) {
    for (const ComponentDescription& c : o.components) {
        if (pred(c.type)) {
            return true;
        }
    }
    for (const ObjectDescription& child : o.children) {
        if (anyComponent(child, pred)) {
            return true;
        }
    }
    return false;
}

bool isOneOf(const std::string& type, const auto& names) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* n) { return type == n; });
}

/// Placed things that neither move nor act (walls, blocks, bricks, springs).
bool isFixed(const ObjectDescription& o) {
    return !anyComponent(o, [](const std::string& t) {
        return !isOneOf(t, kPassiveParts) && !isOneOf(t, kFixedBehaviours);
    });
}

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(std::round(v * 100) / 100));
    return text;
}

std::string label(const ObjectDescription& o) {
    return o.path + " (id " + o.id.substr(std::string(kMapIds).size()) + ")";
}

/// Where the player can stand: on a surface's top at `x`.
struct Spot {
    float x, y;
    bool ride = false;    // on something that moves or bounces
    bool spring = false;  // on a spring
};

struct Thing {
    const ObjectDescription* object;
    Colliders colliders;
    bool fixed;
};

class Reach {
public:
    Reach(std::vector<Spot> spots) : spots_(std::move(spots)) {
        std::sort(spots_.begin(), spots_.end(),
                  [](const Spot& a, const Spot& b) { return a.x < b.x; });
        reached_.assign(spots_.size(), false);
    }

    /// Spreads from the surface under `start`; false when the player stands over nothing.
    bool spreadFrom(Vec2 start) {
        int first = -1;
        for (size_t i = 0; i < spots_.size(); ++i) {
            const Spot& s = spots_[i];
            if (std::fabs(s.x - start.x) <= 0.75f && s.y <= start.y + 0.5f &&
                (first < 0 || s.y > spots_[first].y)) {
                first = static_cast<int>(i);
            }
        }
        if (first < 0) {
            return false;
        }
        std::vector<size_t> open{static_cast<size_t>(first)};
        reached_[first] = true;
        const float window = kJumpAcross + kRide + kFallAcrossMax;
        while (!open.empty()) {
            const Spot s = spots_[open.back()];
            open.pop_back();
            auto lo = std::lower_bound(spots_.begin(), spots_.end(), s.x - window,
                                       [](const Spot& a, float x) { return a.x < x; });
            for (auto it = lo; it != spots_.end() && it->x <= s.x + window; ++it) {
                const size_t i = static_cast<size_t>(it - spots_.begin());
                if (!reached_[i] && reaches(s, *it)) {
                    reached_[i] = true;
                    open.push_back(i);
                }
            }
        }
        return true;
    }

    /// Whether the player, from some surface it reaches, can touch the box.
    bool touches(const Box& b) const {
        for (size_t i = 0; i < spots_.size(); ++i) {
            const Spot& s = spots_[i];
            if (!reached_[i]) {
                continue;
            }
            const float across = std::max({0.f, b.x0 - s.x, s.x - b.x1});
            const float rise = s.spring ? std::numeric_limits<float>::infinity() : kJumpRise;
            if (across <= kJumpAcross + (s.ride ? kRide : 0) && b.y0 <= s.y + rise + kBody &&
                b.y1 >= s.y - 0.5f) {
                return true;
            }
        }
        return false;
    }

private:
    static bool reaches(const Spot& from, const Spot& to) {
        const float rise = to.y - from.y;
        if (!from.spring && rise > kJumpRise) {
            return false;
        }
        const float drop = std::min(kFallAcrossMax, std::max(0.f, -rise) * kFallAcross);
        return std::fabs(to.x - from.x) <= kJumpAcross + (from.ride || to.ride ? kRide : 0) + drop;
    }
    std::vector<Spot> spots_;
    std::vector<bool> reached_;
};

bool insideAny(const std::vector<Box>& boxes, float x, float y) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.holds(x, y); });
}

/// The tops of boxes, one spot a unit across, where nothing solid sits right on them.
void topsOf(const std::vector<Box>& boxes, const std::vector<Box>& ground, Spot kind,
            std::vector<Spot>& out) {
    for (const Box& b : boxes) {
        for (float x = b.x0 + 0.5f; x < b.x1; x += 1) {
            if (!insideAny(ground, x, b.y1 + 0.5f)) {
                out.push_back({x, b.y1, kind.ride, kind.spring});
            }
        }
        if (b.x1 - b.x0 < 1) {
            out.push_back({(b.x0 + b.x1) / 2, b.y1, kind.ride, kind.spring});
        }
    }
}

/// What the checks read of a scene built on a Tiled map.
struct MapLevel {
    std::string mapFile;  // empty: the scene has no map
    float width = 0, height = 0;
    std::vector<Box> ground;
    std::vector<Thing> things;  // what the map places
    Vec2 start{};
    bool hasPlayer = false;
};

MapLevel readLevel(const SceneDescription& scene) {
    MapLevel level;
    for (const ObjectDescription& root : scene.roots) {
        if (const ComponentDescription* tiles = root.component("TileLayer")) {
            level.width = std::max(level.width, number(tiles->fields, "columns", 0));
            level.height = std::max(level.height, number(tiles->fields, "rows", 0));
            level.mapFile = tiles->file;
            Colliders c;
            collect(root, Vec3(), Vec3::one(), c);
            level.ground.insert(level.ground.end(), c.solid.begin(), c.solid.end());
            continue;
        }
        if (root.component("PlayerController")) {
            level.start = {root.position.x, root.position.y};
            level.hasPlayer = true;
        }
        if (root.id.starts_with(kMapIds)) {
            Thing t{&root, {}, isFixed(root)};
            collect(root, Vec3(), Vec3::one(), t.colliders);
            level.things.push_back(std::move(t));
        }
    }
    return level;
}

/// Whether a placed thing, or a part of it, is one a player comes for or has to deal with: a
/// mechanism, an item, a coin or a star (monsters and checkpoints are not asked about).
bool isMet(const ObjectDescription& o) {
    if (const auto thing = levelThingOf(o)) {
        if (thing->kind != LevelKind::Monster && thing->kind != LevelKind::Checkpoint) {
            return true;
        }
    }
    return std::any_of(o.children.begin(), o.children.end(),
                       [](const ObjectDescription& c) { return isMet(c); });
}

/// The span across of a thing's colliders, or its position when it has none.
std::pair<float, float> spanAcross(const Thing& t) {
    float x0 = t.object->position.x, x1 = x0;
    bool any = false;
    for (const auto* boxes : {&t.colliders.solid, &t.colliders.triggers}) {
        for (const Box& b : *boxes) {
            x0 = any ? std::min(x0, b.x0) : b.x0;
            x1 = any ? std::max(x1, b.x1) : b.x1;
            any = true;
        }
    }
    return {x0, x1};
}

/// One check's lines for every scene of the content, in scene order.
std::vector<std::string> overEveryScene(
    ContentLibrary& content, std::vector<std::string> (*check)(const SceneDescription&)) {
    std::vector<std::string> out;
    for (const std::string& name : content.sceneNames()) {
        ContentErrors errors;
        if (auto scene = content.describeScene(name, errors)) {
            for (std::string& l : check(*scene)) {
                out.push_back(std::move(l));
            }
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> levelDesignProblems(const SceneDescription& scene) {
    std::vector<std::string> out;
    const MapLevel level = readLevel(scene);
    const std::string& mapFile = level.mapFile;
    const float mapWidth = level.width, mapHeight = level.height;
    const std::vector<Box>& ground = level.ground;
    const std::vector<Thing>& things = level.things;
    const Vec2 start = level.start;
    if (mapFile.empty()) {
        return out;
    }
    // Named as Tiled shows them: the prefab (or the name given in the map) and the id.
    auto line = [&](const ObjectDescription& o, const std::string& field, const std::string& what) {
        out.push_back(mapFile + ": " + label(o) + ": " + field + ": " + what);
    };
    auto where = [](const ObjectDescription& o) {
        return "(" + number(o.position.x) + ", " + number(o.position.y) + ")";
    };

    for (const Thing& t : things) {
        const Vec3 p = t.object->position;
        if (p.x < 0 || p.y < 0 || p.x > mapWidth || p.y > mapHeight) {
            line(*t.object, "position",
                 "at " + where(*t.object) + ", outside the map of " + number(mapWidth) + " by " +
                     number(mapHeight));
        }
    }

    for (size_t i = 0; i < things.size(); ++i) {
        const Thing& a = things[i];
        if (!a.fixed) {
            continue;
        }
        // A spring pad's box sinks into the ground it stands on: the pad squashes into it.
        bool inGround = false;
        const bool spring = anyComponent(
            *a.object, [](const std::string& type) { return type == "SpringController"; });
        for (const Box& box : a.colliders.solid) {
            inGround = inGround || std::any_of(ground.begin(), ground.end(),
                                               [&](const Box& g) { return g.overlaps(box); });
        }
        if (inGround && !spring) {
            line(*a.object, "position", "at " + where(*a.object) + ", overlaps the solid ground");
        }
        for (size_t j = i + 1; j < things.size(); ++j) {
            const Thing& b = things[j];
            if (!b.fixed) {
                continue;
            }
            bool hit = false;
            for (const Box& x : a.colliders.solid) {
                for (const Box& y : b.colliders.solid) {
                    hit = hit || x.overlaps(y);
                }
            }
            if (hit) {
                line(*b.object, "position",
                     "at " + where(*b.object) + ", overlaps the solid " + label(*a.object) +
                         " at " + where(*a.object));
            }
        }
    }

    if (!level.hasPlayer) {
        return out;
    }
    std::vector<Spot> spots;
    topsOf(ground, ground, {}, spots);
    for (const Thing& t : things) {
        const bool spring = anyComponent(
            *t.object, [](const std::string& type) { return type == "SpringController"; });
        if (t.fixed) {
            topsOf(t.colliders.solid, ground, {0, 0, false, spring}, spots);
        } else if (!t.colliders.solid.empty()) {
            topsOf(t.colliders.solid, ground, {0, 0, true, false}, spots);
        } else {
            // Something that acts without a solid body of its own (a rope, a mover): ridable.
            spots.push_back({t.object->position.x, t.object->position.y, true, false});
        }
    }
    Reach reach(std::move(spots));
    if (!reach.spreadFrom(start)) {
        return out;
    }
    for (const Thing& t : things) {
        const ObjectDescription& o = *t.object;
        const bool star = o.component("StarItemController") != nullptr;
        const bool goal = isGoal(o);
        if (!star && !goal) {
            continue;
        }
        const Box body = t.colliders.triggers.empty()
                             ? Box{o.position.x, o.position.y, o.position.x, o.position.y}
                             : t.colliders.triggers.front();
        const float cx = (body.x0 + body.x1) / 2, cy = (body.y0 + body.y1) / 2;
        // Buried: in the ground, or in a hollow of one tile walled in on every side.
        const bool walledIn = insideAny(ground, cx - 1, cy) && insideAny(ground, cx + 1, cy) &&
                              insideAny(ground, cx, cy - 1) && insideAny(ground, cx, cy + 1);
        if (star && (walledIn || std::any_of(ground.begin(), ground.end(), [&](const Box& g) {
                         return g.holds(cx, cy, kBuried);
                     }))) {
            line(o, "position", "at " + where(o) + ", buried in the ground");
        } else if (!reach.touches(body)) {
            line(o, "position",
                 "at " + where(o) + ", out of reach: no jump from the player's start gets there");
        }
    }
    return out;
}

std::vector<std::string> levelDesignWarnings(const SceneDescription& scene) {
    std::vector<std::string> out;
    const MapLevel level = readLevel(scene);
    const auto goal = std::find_if(level.things.begin(), level.things.end(),
                                   [](const Thing& t) { return isGoal(*t.object); });
    if (level.mapFile.empty() || !level.hasPlayer || goal == level.things.end()) {
        return out;
    }
    // Play runs from the start towards the goal; the player touches the goal before it can
    // go further, so what lies wholly beyond the goal's far side, and a player's width more,
    // is never met.
    const Vec3 target = goal->object->position;
    const bool rightwards = target.x >= level.start.x;
    const auto [goal0, goal1] = spanAcross(*goal);
    for (const Thing& t : level.things) {
        if (&t == &*goal || !isMet(*t.object)) {
            continue;
        }
        const auto [x0, x1] = spanAcross(t);
        if (rightwards ? x0 > goal1 + kBody : x1 < goal0 - kBody) {
            const ObjectDescription& o = *t.object;
            out.push_back(level.mapFile + ": " + label(o) + ": position: at (" +
                          number(o.position.x) + ", " + number(o.position.y) +
                          "), past the goal \"Target\" at (" + number(target.x) + ", " +
                          number(target.y) + "): the level is won before a player meets it");
        }
    }
    return out;
}

std::vector<std::string> levelDesignWarnings(ContentLibrary& content) {
    return overEveryScene(content, levelDesignWarnings);
}

std::vector<std::string> levelDesignProblems(ContentLibrary& content) {
    return overEveryScene(content, levelDesignProblems);
}

}  // namespace wildhop
