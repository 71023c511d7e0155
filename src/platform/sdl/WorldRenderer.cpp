/*
 * Turns the scene into quads for one frame. Each draw call first fixes the camera view, its world
 * bounds and the output height, which the culling and coordinate helpers read, so nothing may be
 * drawn before that. It then gathers sprites, tile layers and lines into a list of items with sort
 * keys beside it, and draws them in key order. Particles come last: new plays of effects are
 * turned into bursts, and the live particles are drawn over everything else. Item lists are
 * rebuilt each frame, while particles, play counts and the names of missing sprites carry over.
 */
#include "platform/sdl/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/content/AnimationLibrary.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TileLayer.h"
#include "platform/sdl/FrontEndNote.h"
#include "platform/sdl/GeometryBatch.h"

namespace wildhop {

namespace {

// Packs the index into the high 32 bits and the generation into the low 32, so a reused index with
// a new generation gets a fresh key. emitParticles unpacks keys in the same layout, so both must
// change together.
uint64_t keyOf(HandleId id) {
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// More bursts than this from one effect in one frame look the same as this many.
constexpr uint32_t kMaxBurstsPerFrame = 3;

}  // namespace

WorldRenderer::WorldRenderer(const SpriteAtlas& atlas, const AnimationLibrary& animations,
                             std::vector<std::string> sortingLayers)
    : atlas_(atlas), animations_(animations), layers_(std::move(sortingLayers)) {}

// Flips y, because the camera's screen y grows upwards and SDL's grows downwards: with a height of
// 720, a point at y 700 lands at 20.
Vec2 WorldRenderer::toSdl(Vec2 world) const {
    Vec2 p = view_.worldToScreen(world);
    return {p.x, height_ - p.y};
}

// Tests two world-space boxes for overlap; boxes that only touch the view's edge count as visible.
bool WorldRenderer::visible(Vec2 lo, Vec2 hi) const {
    return hi.x >= viewMin_.x && lo.x <= viewMax_.x && hi.y >= viewMin_.y && lo.y <= viewMax_.y;
}

// The insert succeeds only for a name not seen before, so a missing sprite is noted once and not
// on every frame.
void WorldRenderer::missing(const std::string& sprite) const {
    if (missingSprites_.insert(sprite).second) {
        frontEndNote("no sprite \"" + sprite + "\" in the atlas; it is not drawn");
    }
}

void WorldRenderer::collect(Engine& engine) {
    items_.clear();
    keys_.clear();
    auto add = [&](Kind kind, const Component& c, const std::string& layer, int order) {
        // The key stores the index its item is about to get, so it has to be pushed before the
        // item. Sorting then moves only the keys, and items_ stays in the order it was gathered.
        keys_.push_back({layers_.rank(layer), order, c.object().sequence(),
                         static_cast<uint32_t>(items_.size())});
        items_.push_back({kind, &c});
    };
    for (SpriteRenderer* s : engine.findAll<SpriteRenderer>()) {
        if (s->visible && !s->sprite.empty()) {
            add(Kind::Sprite, *s, s->sortingLayer, s->sortingOrder);
        }
    }
    for (TileLayer* t : engine.findAll<TileLayer>()) {
        add(Kind::Tiles, *t, t->sortingLayer, t->sortingOrder);
    }
    for (LineRenderer* l : engine.findAll<LineRenderer>()) {
        if (l->positions.size() >= 2) {
            add(Kind::Line, *l, l->sortingLayer, l->sortingOrder);
        }
    }
    sortDrawKeys(keys_);
}

void WorldRenderer::draw(Engine& engine, GeometryBatch& batch, int width, int height) {
    Screen screen{width, height};
    view_ = CameraView::of(engine.mainCamera(), screen);
    viewMin_ = view_.worldMin();
    viewMax_ = view_.worldMax();
    height_ = static_cast<float>(height);

    collect(engine);
    for (const DrawKey& k : keys_) {
        const Item& item = items_[k.item];
        switch (item.kind) {
            case Kind::Sprite:
                drawSprite(*static_cast<const SpriteRenderer*>(item.component), batch);
                break;
            case Kind::Tiles:
                drawTiles(*static_cast<const TileLayer*>(item.component), batch);
                break;
            case Kind::Line:
                drawLine(*static_cast<const LineRenderer*>(item.component), batch);
                break;
        }
    }
    // Emitting before drawing lets a burst show in the same frame its effect was played.
    emitParticles(engine, engine.time().deltaTime());
    drawParticles(batch);
}

void WorldRenderer::drawSprite(const SpriteRenderer& s, GeometryBatch& batch) const {
    SpriteAtlas::Region r;
    if (!atlas_.find(s.sprite, r)) {
        missing(s.sprite);
        return;
    }
    const Transform& t = s.transform();
    Vec3 pos = t.position();
    Vec3 scale = t.lossyScale();
    Quat rot = t.rotation();
    bool turned = !rot.same(Quat::identity());
    // Corners are laid out around the pivot as origin: a width of 2 with a pivot of 0.5 spans -1
    // to 1, and with a pivot of 0 spans 0 to 2.
    float x0 = -r.pivot.x * r.size.x, x1 = x0 + r.size.x;
    float y0 = -r.pivot.y * r.size.y, y1 = y0 + r.size.y;
    // Flipping mirrors the picture about its pivot.
    float fx = s.flipX ? -1.0f : 1.0f, fy = s.flipY ? -1.0f : 1.0f;
    const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // Texture v grows downwards while world y grows upwards, so the bottom corners take uvMax.y.
    const Vec2 uv[4] = {{r.uvMin.x, r.uvMax.y},
                        {r.uvMax.x, r.uvMax.y},
                        {r.uvMax.x, r.uvMin.y},
                        {r.uvMin.x, r.uvMin.y}};
    Vec2 world[4];
    // Starts as an inside-out box, so the first corner sets both bounds. The box is taken after
    // rotation, so a turned sprite is culled by its real extent.
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (int i = 0; i < 4; ++i) {
        // Flip and scale apply in the sprite's own axes, before the rotation and the move to its
        // position; another order would skew or misplace a turned sprite.
        Vec3 offset{local[i].x * fx * scale.x, local[i].y * fy * scale.y, 0};
        world[i] = (pos + (turned ? rot.rotate(offset) : offset)).xy();
        lo = {std::min(lo.x, world[i].x), std::min(lo.y, world[i].y)};
        hi = {std::max(hi.x, world[i].x), std::max(hi.y, world[i].y)};
    }
    if (!visible(lo, hi)) {
        return;
    }
    GeometryBatch::Corner corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = {toSdl(world[i]), uv[i]};
    }
    batch.quad(atlas_.texture(), corners, s.color);
}

void WorldRenderer::drawTiles(const TileLayer& t, GeometryBatch& batch) const {
    // The cell loop indexes cells without further checks, so a grid with too few cells for its
    // columns and rows is refused whole. The cast makes the product size_t and keeps it from
    // overflowing int.
    if (t.columns <= 0 || t.rows <= 0 || t.cells.size() < static_cast<size_t>(t.columns) * t.rows) {
        return;
    }
    // Names are looked up once per sprite instead of once per cell. An empty name is left unfound
    // without a note, and its cells stay blank.
    std::vector<SpriteAtlas::Region> regions(t.sprites.size());
    std::vector<bool> found(t.sprites.size());
    for (size_t i = 0; i < t.sprites.size(); ++i) {
        found[i] = atlas_.find(t.sprites[i], regions[i]);
        if (!found[i] && !t.sprites[i].empty()) {
            missing(t.sprites[i]);
        }
    }
    // Tile layers are axis-aligned grids: position and scale count, rotation does not.
    Vec3 origin = t.transform().position();
    Vec3 scale = t.transform().lossyScale();
    float sx = scale.x, sy = scale.y;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(sx) ||
        !std::isfinite(sy) || !std::isfinite(viewMin_.x) || !std::isfinite(viewMin_.y) ||
        !std::isfinite(viewMax_.x) || !std::isfinite(viewMax_.y)) {
        return;  // a grid or a camera that cannot be placed draws nothing
    }
    // The cell under a view edge, held to [-1, count] before it becomes a whole number.
    auto cell = [](double at, int count) {
        // Clamping comes before the cast because converting a double outside int's range is
        // undefined. The values -1 and count stand for a view edge beyond the grid.
        double c = std::floor(at);
        return static_cast<int>(std::clamp(c, -1.0, static_cast<double>(count)));
    };
    // Without a positive scale on both axes the whole grid is walked, since the divisions below
    // would give no ordered range.
    int c0 = 0, c1 = t.columns - 1, r0 = 0, r1 = t.rows - 1;
    if (sx > 0 && sy > 0) {
        // With the origin at 0, cells 1 wide and a view from 3.4 to 7.2, columns 3 to 7 are drawn.
        // A view wholly left of the grid gives c1 = -1 and one wholly right gives c0 = columns, so
        // the loop runs zero times.
        c0 = std::max(0, cell((double(viewMin_.x) - origin.x) / sx, t.columns));
        c1 = std::min(t.columns - 1, cell((double(viewMax_.x) - origin.x) / sx, t.columns));
        // Row 0 is the top row of the grid.
        int bottomUp0 = cell((double(viewMin_.y) - origin.y) / sy, t.rows);
        int bottomUp1 = cell((double(viewMax_.y) - origin.y) / sy, t.rows);
        // Counting from the top swaps the ends: of 5 rows, bottom-up rows 1 to 2 become rows 2 to
        // 3.
        r0 = std::max(0, t.rows - 1 - bottomUp1);
        r1 = std::min(t.rows - 1, t.rows - 1 - bottomUp0);
    }
    for (int row = r0; row <= r1; ++row) {
        for (int col = c0; col <= c1; ++col) {
            int index = t.cells[static_cast<size_t>(row) * t.columns + col];
            if (index < 0 || static_cast<size_t>(index) >= regions.size() || !found[index]) {
                continue;
            }
            const SpriteAtlas::Region& r = regions[index];
            float x = origin.x + col * sx;
            // The origin is the bottom left corner of the grid, so the last row sits at origin.y
            // and row 0 lies rows - 1 cells above it.
            float y = origin.y + (t.rows - 1 - row) * sy;
            GeometryBatch::Corner corners[4] = {
                {toSdl({x, y}), {r.uvMin.x, r.uvMax.y}},
                {toSdl({x + sx, y}), {r.uvMax.x, r.uvMax.y}},
                {toSdl({x + sx, y + sy}), {r.uvMax.x, r.uvMin.y}},
                {toSdl({x, y + sy}), {r.uvMin.x, r.uvMin.y}},
            };
            batch.quad(atlas_.texture(), corners, Color::white());
        }
    }
}

void WorldRenderer::drawLine(const LineRenderer& l, GeometryBatch& batch) const {
    const Transform& t = l.transform();
    std::vector<Vec2>& points = linePoints_;
    points.clear();
    for (const Vec3& p : l.positions) {
        Vec2 q = (l.useWorldSpace ? p : t.transformPoint(p)).xy();
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) {
            return;  // a line through a point that cannot be placed draws nothing
        }
        // Points closer than about a millionth of a unit to the last kept one are dropped, because
        // a segment without length has no direction to take a normal from.
        if (points.empty() || (q - points.back()).sqrMagnitude() > 1e-12f) {
            points.push_back(q);
        }
    }
    size_t n = points.size();
    if (n < 2) {
        return;
    }
    // A line ending where it began is joined like any other bend. Its first and last points are
    // the same corner, so the first borrows the last segment (n - 2) and the last borrows segment
    // 0.
    bool closed = n > 2 && (points.front() - points.back()).sqrMagnitude() < 1e-8f;
    auto normal = [&](size_t i) {  // of the segment from point i to point i + 1
        Vec2 d = (points[i + 1] - points[i]).normalized();
        return Vec2(-d.y, d.x);
    };
    // Mitred joints keep a bent line one unbroken strip; sharp bends are held to twice the
    // width so they do not spike.
    constexpr float kMiterLimit = 2;
    std::vector<Vec2>& offsets = lineOffsets_;
    offsets.assign(n, {});
    float half = l.width / 2;
    for (size_t i = 0; i < n; ++i) {
        bool hasPrev = i > 0 || closed;
        bool hasNext = i + 1 < n || closed;
        Vec2 prev = hasPrev ? normal(i > 0 ? i - 1 : n - 2) : Vec2();
        Vec2 next = hasNext ? normal(i + 1 < n ? i : 0) : Vec2();
        // An open end has one segment only and uses its normal twice, which cuts the end square.
        if (!hasPrev) {
            prev = next;
        }
        if (!hasNext) {
            next = prev;
        }
        Vec2 m = prev + next;
        float length = m.magnitude();
        // The line doubles straight back, so the two normals cancel and there is no mitre
        // direction; the next segment's normal stands in.
        if (length < 1e-4f) {
            offsets[i] = next * half;
            continue;
        }
        m = m / length;
        // Dividing by the cosine of half the bend keeps both segments at full width. With half =
        // 0.5, a right angle gives 0.5 / 0.707 = 0.707; sharper bends stop at 0.5 / 0.5 = 1.
        float cosHalf = std::max(Vec2::dot(m, next), 1.0f / kMiterLimit);
        offsets[i] = m * (half / cosHalf);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        Vec2 a = points[i], b = points[i + 1];
        // Neighbouring quads share the offsets of their common point, so they meet along one edge
        // without a gap.
        GeometryBatch::Corner corners[4] = {{toSdl(a + offsets[i]), {0, 0}},
                                            {toSdl(b + offsets[i + 1]), {1, 0}},
                                            {toSdl(b - offsets[i + 1]), {1, 1}},
                                            {toSdl(a - offsets[i]), {0, 1}}};
        batch.quad(nullptr, corners, l.color);
    }
}

void WorldRenderer::emitParticles(Engine& engine, float dt) {
    if (engine.sceneName() != scene_) {
        scene_ = engine.sceneName();  // sparks end with their scene
        particles_.clear();
    }
    // Runs before the new bursts, so fresh particles are first drawn unaged.
    particles_.update(dt);
    // Forget effects whose objects are gone; inactive ones keep their count.
    std::erase_if(playsSeen_, [](const auto& entry) {
        HandleId id{static_cast<uint32_t>(entry.first >> 32), static_cast<uint32_t>(entry.first)};
        return HandleTable::resolve(id) == nullptr;
    });
    float gravity = engine.physics().gravity().y;
    for (ParticleEffect* e : engine.findAll<ParticleEffect>()) {
        // A first sighting starts from 0, so plays made before it still count as new.
        auto [entry, first] = playsSeen_.try_emplace(keyOf(e->handle()), 0);
        // The inner min keeps the unsigned subtraction from wrapping if the count has dropped:
        // seen 5 and count 2 gives 0. Seen 4 and count 9 gives 5, capped to 3.
        uint32_t fresh =
            std::min(e->playCount() - std::min(entry->second, e->playCount()), kMaxBurstsPerFrame);
        // Stored before the effect is looked up, so plays of an unknown effect are used up and not
        // retried each frame.
        entry->second = e->playCount();
        // Playing on start is a look, not an event of the game: burst once when first seen.
        if (first && e->playOnStart && fresh == 0) {
            fresh = 1;
        }
        const ParticleEffectDefinition* def = fresh ? animations_.effect(e->effect) : nullptr;
        if (!def) {
            continue;
        }
        // Particles keep this index and drawParticles looks the effect up by it, so entries of
        // effects_ must not be removed or reordered while particles live.
        auto it = std::find(effects_.begin(), effects_.end(), def);
        uint32_t index = static_cast<uint32_t>(it - effects_.begin());
        if (it == effects_.end()) {
            effects_.push_back(def);
        }
        for (uint32_t i = 0; i < fresh; ++i) {
            particles_.burst(*def, e->transform().position().xy(), gravity, index);
        }
    }
}

void WorldRenderer::drawParticles(GeometryBatch& batch) const {
    for (const ParticleField::Particle& p : particles_.particles()) {
        float h = p.size / 2;
        if (!visible(p.position - Vec2(h, h), p.position + Vec2(h, h))) {
            continue;
        }
        // Stands for a whole texture, used with a null one: a particle with no sprite, or one the
        // atlas lacks, is drawn as a plain coloured square.
        SpriteAtlas::Region r{{0, 0}, {1, 1}, {1, 1}, {0.5f, 0.5f}};
        SDL_Texture* texture = nullptr;
        const std::string& sprite = effects_[p.effect]->sprite;
        if (!sprite.empty() && atlas_.find(sprite, r)) {
            texture = atlas_.texture();
        }
        Vec2 c = p.position;
        GeometryBatch::Corner corners[4] = {
            {toSdl(c + Vec2(-h, -h)), {r.uvMin.x, r.uvMax.y}},
            {toSdl(c + Vec2(h, -h)), {r.uvMax.x, r.uvMax.y}},
            {toSdl(c + Vec2(h, h)), {r.uvMax.x, r.uvMin.y}},
            {toSdl(c + Vec2(-h, h)), {r.uvMin.x, r.uvMin.y}},
        };
        batch.quad(texture, corners, ParticleField::colorOf(p));
    }
}

}  // namespace wildhop
