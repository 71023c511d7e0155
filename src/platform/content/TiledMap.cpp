/*
 * Reads a map saved by the Tiled editor as JSON and adds it to a SceneDescription. A tile layer
 * becomes one ground object with a TileLayer component and box colliders; a map object becomes an
 * instance of the prefab named by its class. readTiledMap() wraps readMap(), which checks the
 * map's header, loads the tilesets, and reads the layers and then the map properties. That order
 * matters: tile ids need the tilesets, and a property naming an object needs the ids gathered from
 * the layers. A bad object is reported and skipped while reading goes on.
 */
#include "platform/content/TiledMap.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "platform/content/ContentFile.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonFields.h"
#include "platform/content/TileMerge.h"

namespace wildhop {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t kFlipFlags = 0xF0000000u;  // Tiled keeps flips and rotations in the top bits
constexpr int64_t kMaxTileSize = 4096;        // pixels of one tile
constexpr int64_t kMaxGid = 0x0FFFFFFF;       // tile ids below Tiled's flip bits
constexpr double kMaxLayerOffset = 100000;    // tiles a layer may be shifted either way
constexpr double kBadOffset = std::numeric_limits<double>::infinity();  // not a number

struct Tile {
    std::string sprite;
    bool solid = true;
};

// The map refers to a tile as firstGid plus its local id. `tiles` holds only the tiles that the
// tileset lists one by one, which can be fewer than `count`.
struct Tileset {
    int64_t firstGid = 1;
    int64_t count = 0;
    std::map<int64_t, Tile> tiles;  // by local id
};

/// A member of a JSON object, or null (never the throwing or asserting lookups).
const json* member(const json& o, const char* key) {
    if (!o.is_object()) {
        return nullptr;
    }
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

/// Tiled keeps custom properties as [{"name", "type", "value"}].
const json* property(const json& owner, const std::string& name) {
    auto props = owner.find("properties");
    if (props == owner.end() || !props->is_array()) {
        return nullptr;
    }
    for (const auto& p : *props) {
        const json* n = member(p, "name");
        // The first entry with the name wins. The result is also null when that entry has no
        // value, so callers treat it like a missing property.
        if (n && n->is_string() && *n == name) {
            return member(p, "value");
        }
    }
    return nullptr;
}

/// A Tiled property value in the form our fields read: colours "#AARRGGBB" become
/// "#RRGGBBAA", object links become references, everything else stays. A value that does
/// not match its declared Tiled type is an error.
std::optional<json> fieldValue(const json& p, const std::string& file, const std::string& where,
                               ContentErrors& errors) {
    const json* t = member(p, "type");
    const json* n = member(p, "name");
    std::string name = n && n->is_string() ? n->get<std::string>() : "-";
    // A property without a type counts as a string, so a number without a declared type is
    // refused.
    std::string type = t && t->is_string() ? t->get<std::string>() : "string";
    const json* value = member(p, "value");
    // Reports the problem and yields nullopt in one expression, so each check below can return it
    // directly.
    auto bad = [&](const std::string& what) {
        errors.push_back({file, where, name, what});
        return std::nullopt;
    };
    if (!value) {
        return bad("a property without a value");
    }
    const json& v = *value;
    if (type == "string" || type == "file") {
        return v.is_string() ? std::optional<json>(v) : bad("expected a text (" + type + ")");
    }
    if (type == "int") {
        return v.is_number_integer() ? std::optional<json>(v)
                                     : bad("expected a whole number (int)");
    }
    if (type == "float") {
        return v.is_number() ? std::optional<json>(v) : bad("expected a number (float)");
    }
    if (type == "bool") {
        return v.is_boolean() ? std::optional<json>(v) : bad("expected true or false (bool)");
    }
    if (type == "color") {
        if (!v.is_string() || (v.get_ref<const std::string&>().size() != 9 &&
                               v.get_ref<const std::string&>().size() != 7)) {
            return bad("expected a colour \"#AARRGGBB\" (color)");
        }
        std::string s = v.get<std::string>();
        // Moves the alpha pair from the front to the end: "#80ff0000" becomes "#ff000080". The
        // short form "#RRGGBB" has no alpha and stays as it is.
        return s.size() == 9 ? json("#" + s.substr(3) + s.substr(1, 2)) : json(s);
    }
    if (type == "object") {
        int64_t id = 0;
        if (!readInteger(v, 0, std::numeric_limits<int32_t>::max(), id)) {
            return bad("expected the id of an object (object)");
        }
        // Tiled writes 0 for a link to nothing, which becomes null. Id 12 becomes {"ref":
        // "tiled12"}, the same id that readMap gives to the placed object.
        return id == 0 ? json(nullptr) : json{{"ref", "tiled" + std::to_string(id)}};
    }
    return bad("unsupported property type \"" + type + "\"");
}

// Returns false only when the tileset as a whole is unusable. Problems with single tiles are
// reported, and the rest is still loaded.
bool loadTileset(const fs::path& path, const std::string& shown, Tileset& ts,
                 ContentErrors& errors) {
    auto doc = readJsonFile(path.string(), shown, errors);
    if (!doc) {
        return false;
    }
    const json* count = member(*doc, "tilecount");
    if (!count || !readInteger(*count, 0, kMaxGid, ts.count)) {
        errors.push_back({shown, "-", "tilecount", "not a Tiled tileset (no tile count)"});
        return false;
    }
    if (auto tiles = doc->find("tiles"); tiles != doc->end() && tiles->is_array()) {
        for (const auto& t : *tiles) {
            int64_t id = 0;
            const json* idValue = member(t, "id");
            // With a tile count of 0 the allowed range 0 to -1 is empty, so every listed tile is
            // refused.
            if (!idValue || !readInteger(*idValue, 0, ts.count - 1, id)) {
                errors.push_back({shown, "-", "tiles",
                                  "each tile needs an id from 0 to the tile count less one"});
                continue;
            }
            Tile tile;
            if (const json* s = property(t, "sprite"); s && s->is_string()) {
                tile.sprite = s->get<std::string>();
            } else {
                // The tile is still stored below, with an empty sprite name, so map cells that use
                // it do not also report it as being in no tileset.
                errors.push_back({shown, "tile " + std::to_string(id), "sprite",
                                  "each tile needs a text property \"sprite\""});
            }
            if (const json* s = property(t, "solid"); s && s->is_boolean()) {
                tile.solid = s->get<bool>();
            } else if (s) {
                errors.push_back(
                    {shown, "tile " + std::to_string(id), "solid", "expected true or false"});
            }
            ts.tiles[id] = tile;
        }
    }
    return true;
}

}  // namespace

namespace {

// Problems in the map's header return before anything is added to `scene`. JSON exceptions may
// leave this function, and readTiledMap() catches them; roots added by then stay in the scene.
void readMap(ContentLibrary& library, const std::string& mapPath, SceneDescription& scene,
             ContentErrors& errors) {
    fs::path path = library.folder() / mapPath;
    std::string file = fs::path(mapPath).lexically_normal().generic_string();
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    fs::path root = fs::weakly_canonical(library.folder(), ec);
    // Maps live inside the content folder; a path that leaves it is refused.
    if (ec || canonical.string().rfind(root.string(), 0) != 0) {
        errors.push_back({scene.file, "-", "map", "the map must be inside the content folder"});
        return;
    }
    auto doc = readJsonFile(path.string(), file, errors);
    if (!doc) {
        return;
    }
    const json& map = *doc;
    // The lower limit of 1 matters: the tile sizes read through this are divisors in all the
    // conversions from pixels below.
    auto number = [&](const char* key, int64_t max, int64_t& out) {
        auto it = map.find(key);
        if (it == map.end() || !readInteger(*it, 1, max, out)) {
            errors.push_back(
                {file, "-", key, "expected a whole number from 1 to " + std::to_string(max)});
            return false;
        }
        return true;
    };
    int64_t width = 0, height = 0, tileW = 0, tileH = 0;
    std::set<int64_t> placedIds;  // the ids of the map's objects
    // is_object() must be tested first, because value() throws on JSON that is not an object.
    if (!map.is_object() || map.value("type", "") != "map") {
        errors.push_back({file, "-", "type", "not a Tiled map"});
        return;
    }
    if (!number("width", kMaxMapCells, width) || !number("height", kMaxMapCells, height) ||
        !number("tilewidth", kMaxTileSize, tileW) || !number("tileheight", kMaxTileSize, tileH)) {
        return;
    }
    // A missing orientation is refused, while a missing "infinite" counts as false. Infinite maps
    // store their tiles in chunks, which the layer code below does not read.
    if (map.value("orientation", "") != "orthogonal" || map.value("infinite", false)) {
        errors.push_back({file, "-", "orientation", "only finite orthogonal maps are supported"});
        return;
    }
    // Each side was limited on its own above; this limits the product, which sets the size of the
    // cell lists made for each tile layer.
    if (width * height > kMaxMapCells) {
        errors.push_back({file, "-", "width",
                          "the map is too large (width × height at most " +
                              std::to_string(kMaxMapCells) + " tiles)"});
        return;
    }

    std::vector<Tileset> tilesets;
    for (const auto& t : map.value("tilesets", json::array())) {
        Tileset ts;
        const json* source = member(t, "source");
        const json* firstGid = member(t, "firstgid");
        if (!firstGid || !readInteger(*firstGid, 1, kMaxGid, ts.firstGid) || !source ||
            !source->is_string()) {
            errors.push_back({file, "-", "tilesets",
                              "each tileset needs a firstgid from 1 to " + std::to_string(kMaxGid) +
                                  " and a source"});
            continue;
        }
        // The source is relative to the map file, not to the content folder. Messages show it
        // relative to the content folder.
        fs::path src = path.parent_path() / source->get<std::string>();
        std::string shownSrc =
            fs::relative(src, library.folder(), ec).lexically_normal().generic_string();
        if (!fs::exists(src)) {
            errors.push_back({file, "-", "tilesets", "missing tileset " + shownSrc});
            continue;
        }
        // A tileset that fails to load is left out and the map is still read, so the tiles that
        // belong to it can be reported again by the layers.
        if (loadTileset(src, shownSrc, ts, errors)) {
            tilesets.push_back(std::move(ts));
        }
    }
    // Searches from the back because Tiled lists tilesets by rising firstgid, so the first one
    // that starts at or below the gid owns it. With firstgids 1 and 101, gid 105 is local id 4 of
    // the second and gid 7 is local id 6 of the first. The pointer leads into `tilesets`, which no
    // longer changes from here on.
    auto tileOf = [&](int64_t gid) -> const Tile* {
        for (auto it = tilesets.rbegin(); it != tilesets.rend(); ++it) {
            if (gid >= it->firstGid) {
                auto t = it->tiles.find(gid - it->firstGid);
                return t == it->tiles.end() ? nullptr : &t->second;
            }
        }
        return nullptr;
    };

    // Map pixels (y down, origin top left) to world units (y up, origin bottom left).
    auto world = [&](double px, double py) {
        // One tile is one world unit. In a map of 10 rows with 16 pixel tiles, pixel (32, 144)
        // becomes x = 2 and y = (160 - 144) / 16 = 1.
        return Vec3{static_cast<float>(px / tileW),
                    static_cast<float>((height * tileH - py) / tileH), 0};
    };

    for (const auto& layer : map.value("layers", json::array())) {
        std::string layerName = layer.value("name", "Layer");
        std::string type = layer.value("type", "");
        // Tiled's layer offset, in pixels (y down): shifts the whole layer, so a map can
        // reach left of or below the world's origin.
        auto offset = [&](const char* key) {
            const json* v = layer.is_object() ? member(layer, key) : nullptr;
            // A missing offset is 0. One that is not a number becomes infinity, so the finite
            // check below reports it together with offsets that are too large.
            return v && v->is_number() ? v->get<double>() : (v ? kBadOffset : 0.0);
        };
        double offsetX = offset("offsetx"), offsetY = offset("offsety");
        if (!std::isfinite(offsetX) || !std::isfinite(offsetY) ||
            std::fabs(offsetX / tileW) > kMaxLayerOffset ||
            std::fabs(offsetY / tileH) > kMaxLayerOffset) {
            errors.push_back({file, layerName, "offsetx",
                              "the layer offset must be finite and at most " +
                                  std::to_string(static_cast<int>(kMaxLayerOffset)) +
                                  " tiles either way"});
            // One bad offset resets both, and the layer is still read so that its other problems
            // show up too.
            offsetX = offsetY = 0;
        }
        // y changes sign because Tiled counts downwards: with 16 pixel tiles, an offsety of 32
        // lowers the layer by 2 units.
        const Vec3 layerOffset{static_cast<float>(offsetX / tileW),
                               static_cast<float>(-offsetY / tileH), 0};
        if (type == "tilelayer") {
            auto data = layer.find("data");
            // A layer without an encoding counts as CSV, whose data is a plain array of numbers.
            if (layer.contains("encoding") && layer["encoding"] != "csv") {
                errors.push_back({file, layerName, "encoding", "save tile layers as CSV"});
                continue;
            }
            // The exact size matters beyond the message: the loop below uses the position in
            // `data` as the index into `cells` and `solid`, which hold width × height entries.
            if (data == layer.end() || !data->is_array() ||
                static_cast<int64_t>(data->size()) != width * height) {
                errors.push_back({file, layerName, "data", "expected width × height tiles"});
                continue;
            }
            ObjectDescription ground;
            ground.name = layerName;
            ground.path = layerName;
            ground.file = file;
            // The layer offset goes into the object's position, so the cells and collider offsets
            // below are computed as if the layer were not shifted.
            ground.position = layerOffset;
            ground.tag = "wall";
            if (const json* t = property(layer, "tag"); t && t->is_string()) {
                ground.tag = t->get<std::string>();
            } else if (t) {
                errors.push_back({file, layerName, "tag", "expected a text"});
            }
            if (const json* l = property(layer, "layer"); l) {
                if (!readLayer(*l, &library.settings().layerNames, ground.layer)) {
                    errors.push_back({file, layerName, "layer", "unknown layer " + l->dump()});
                }
            }
            bool solidLayer = true;
            if (const json* s = property(layer, "solid"); s && s->is_boolean()) {
                solidLayer = s->get<bool>();
            } else if (s) {
                errors.push_back({file, layerName, "solid", "expected true or false"});
            }
            // Each cell holds an index into `sprites`, where a name is listed once in order of
            // first use, or -1 when empty. Tiles with grass, dirt, grass give the list [grass,
            // dirt] and the cells 0, 1, 0.
            std::vector<std::string> sprites;
            std::map<std::string, int> spriteIndex;
            std::vector<int> cells(static_cast<size_t>(width * height), -1);
            std::vector<bool> solid(cells.size(), false);
            for (size_t i = 0; i < data->size(); ++i) {
                const json& cell = (*data)[i];
                int64_t raw = 0;
                // The full unsigned 32-bit range is allowed because a flipped tile has its top
                // bits set.
                if (!readInteger(cell, 0, std::numeric_limits<uint32_t>::max(), raw)) {
                    errors.push_back({file, layerName, "data",
                                      "tile " + std::to_string(i) +
                                          " is not a tile id (a whole number from 0 to 2^32 - 1)"});
                    // Stops at the first bad cell, so a broken layer gives one message instead of
                    // one for each cell. The ground object is still built from the cells read so
                    // far.
                    break;
                }
                // Removes the flip bits, so 0x80000005 becomes tile 5. The flip itself is not
                // passed on to the TileLayer.
                int64_t gid = raw & ~static_cast<int64_t>(kFlipFlags);
                if (gid == 0) {
                    continue;
                }
                const Tile* tile = tileOf(gid);
                if (!tile) {
                    errors.push_back({file, layerName, "data",
                                      "tile " + std::to_string(gid) + " is in no tileset"});
                    break;
                }
                // emplace keeps an existing entry, so a sprite seen before returns its old index
                // and `added` is false.
                auto [it, added] =
                    spriteIndex.emplace(tile->sprite, static_cast<int>(sprites.size()));
                if (added) {
                    sprites.push_back(tile->sprite);
                }
                cells[i] = it->second;
                // A cell needs both the layer and the tile to be solid. Otherwise it still has its
                // sprite but is covered by no collider.
                solid[i] = solidLayer && tile->solid;
            }
            ComponentDescription tiles;
            tiles.type = "TileLayer";
            tiles.file = file;
            tiles.fields = {
                {"columns", width}, {"rows", height}, {"cells", cells}, {"sprites", sprites}};
            if (const json* s = property(layer, "sortingLayer"); s && s->is_string()) {
                tiles.fields["sortingLayer"] = *s;
            } else if (s) {
                errors.push_back({file, layerName, "sortingLayer", "expected a text"});
            }
            ground.components.push_back(std::move(tiles));
            for (const CellRect& r :
                 mergeSolidCells(solid, static_cast<int>(width), static_cast<int>(height))) {
                ComponentDescription box;
                box.type = "BoxCollider";
                box.file = file;
                // The offset is the centre of the rectangle, with y turned upwards. In a map of
                // height 10, a rectangle at x 0, row 8, 4 wide and 2 high gets cx = 2 and cy = 10
                // - 9 = 1.
                float cx = r.x + r.width * 0.5f;
                float cy = static_cast<float>(height) - (r.y + r.height * 0.5f);
                box.fields = {
                    {"size", {r.width, r.height}}, {"offset", {cx, cy}}, {"friction", 0.0}};
                ground.components.push_back(std::move(box));
            }
            scene.roots.push_back(std::move(ground));
        } else if (type == "objectgroup") {
            for (const auto& obj : layer.value("objects", json::array())) {
                if (!obj.is_object()) {
                    continue;
                }
                // Tiled has saved an object's class under either "class" or "type", depending on
                // its version. "class" wins when both are present.
                std::string cls = obj.value("class", obj.value("type", ""));
                int64_t id = obj.value("id", int64_t{0});
                // Recorded before the checks that may skip the object, so a map property that
                // links to a skipped object does not cause a second error.
                placedIds.insert(id);
                std::string where = layerName + "/" +
                                    (obj.value("name", "").empty() ? "#" + std::to_string(id)
                                                                   : obj.value("name", ""));
                if (cls.empty()) {
                    errors.push_back(
                        {file, where, "class", "each object needs the prefab name as its class"});
                    continue;
                }
                // Tiled gives a corner, while the prefab is placed at the centre. A rectangle at
                // (32, 16) of 64 by 32 pixels gives (64, 32). A tile object's y is its bottom
                // edge, so half the height is subtracted there, and a point needs no change.
                double x = obj.value("x", 0.0), y = obj.value("y", 0.0);
                double w = obj.value("width", 0.0), h = obj.value("height", 0.0);
                if (obj.contains("gid")) {
                    x += w / 2;
                    y -= h / 2;  // tile objects hang from their bottom left corner
                } else if (!obj.value("point", false)) {
                    x += w / 2;
                    y += h / 2;
                }
                Vec3 p = world(x, y) + layerOffset;
                // Builds the JSON of a prefab instance, so that readObject() can turn it into an
                // object description. The "tiled" id is what links between map objects resolve to.
                json instance = {{"prefab", cls},
                                 {"id", "tiled" + std::to_string(id)},
                                 {"position", {p.x, p.y}}};
                if (!obj.value("name", "").empty()) {
                    instance["name"] = obj["name"];
                }
                if (double rot = obj.value("rotation", 0.0); rot != 0) {
                    // Tiled turns clockwise for positive degrees, while y points up in the world,
                    // so 90 becomes -90 about z.
                    instance["rotation"] = {0, 0, -rot};
                }
                json fields = json::object();
                for (const auto& prop : obj.value("properties", json::array())) {
                    std::string name = prop.value("name", "");
                    auto dot = name.find('.');
                    // These three names belong to the instance itself; any other property has to
                    // name a component and its field.
                    if (name == "active" || name == "tag" || name == "layer") {
                        if (auto v = fieldValue(prop, file, where, errors)) {
                            instance[name] = *v;
                        }
                    } else if (dot != std::string::npos && dot > 0 && dot + 1 < name.size()) {
                        if (auto v = fieldValue(prop, file, where, errors)) {
                            // Splits at the first dot: "BoxCollider.friction" sets
                            // fields["BoxCollider"]["friction"]. Several properties of one
                            // component gather in the same inner object.
                            fields[name.substr(0, dot)][name.substr(dot + 1)] = *v;
                        }
                    } else {
                        errors.push_back(
                            {file, where, name,
                             "expected a property \"Type.field\" (or active, tag, layer)"});
                    }
                }
                // A rectangle sizes its prefab's box (zones drawn in the map) unless a
                // property says otherwise.
                bool rectangle = !obj.contains("gid") && !obj.value("point", false) &&
                                 !obj.value("ellipse", false) && w > 0 && h > 0;
                if (rectangle &&
                    !(fields.contains("BoxCollider") && fields["BoxCollider"].contains("size"))) {
                    // Errors from this lookup are dropped, since it only asks whether the prefab
                    // has a box to size.
                    ContentErrors ignored;
                    auto prefab = library.describePrefab(cls, ignored);
                    if (prefab && prefab->component("BoxCollider")) {
                        // The size is in tiles, like positions: 48 by 32 pixels with 16 pixel
                        // tiles give [3, 2].
                        fields["BoxCollider"]["size"] = {w / tileW, h / tileH};
                    }
                }
                if (!fields.empty()) {
                    instance["fields"] = fields;
                }
                ObjectDescription placed;
                // An object that readObject() refuses is left out of the scene, and the remaining
                // ones are still read.
                if (library.readObject(instance, file, "", "", placed, errors)) {
                    scene.roots.push_back(std::move(placed));
                }
            }
        } else if (type != "imagelayer" && type != "group") {
            // Image layers and groups are passed over without a message, and layers nested inside
            // a group are not visited.
            errors.push_back({file, layerName, "type", "unknown layer type \"" + type + "\""});
        }
    }
    // Runs after the layers, because the check of object links below needs placedIds to be
    // complete.
    for (const auto& prop : map.value("properties", json::array())) {
        std::string name = prop.value("name", "");
        auto dot = name.find('.');
        // There must be text on both sides of the dot, so "maxX", ".maxX" and "CameraFollow." are
        // all refused.
        if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) {
            errors.push_back({file, "-", name, "map properties are level values \"Type.field\""});
            continue;
        }
        auto v = fieldValue(prop, file, "-", errors);
        // fieldValue() returns a JSON object only for a link to an object, so this test picks out
        // exactly the references. An empty link is null by now and passes without the id check.
        if (v && v->is_object()) {
            // A level value lands in some prefab's component, but names an object of this
            // map: a scene-wide id, which the map must have.
            const auto target = prop["value"].get<int64_t>();
            // For a link to object 12 that exists, "tiled12" becomes "/tiled12" below; the leading
            // slash makes findScoped() look it up in the scene itself, whatever the scope of the
            // component.
            if (!placedIds.count(target)) {
                errors.push_back(
                    {file, "-", name,
                     "names object " + std::to_string(target) + ", which this map does not have"});
                continue;
            }
            (*v)["ref"] = "/" + (*v)["ref"].get<std::string>();
        }
        if (v) {
            // "CameraFollow.maxX" is stored as type "CameraFollow" and field "maxX".
            scene.levelValues.push_back({name.substr(0, dot), name.substr(dot + 1), *v, file});
        }
    }
}

}  // namespace

void readTiledMap(ContentLibrary& library, const std::string& mapPath, SceneDescription& scene,
                  ContentErrors& errors) {
    // readMap() calls value() with defaults in many places. That covers a missing key, but throws
    // when the key holds another JSON type, such as a text for "x". Catching it here turns such a
    // map into one error and ends its reading.
    try {
        readMap(library, mapPath, scene, errors);
    } catch (const nlohmann::json::exception& e) {
        // A value of the wrong JSON type somewhere Tiled always writes a fixed one.
        errors.push_back({mapPath, "-", "-", std::string("not a valid Tiled map: ") + e.what()});
    }
}

}  // namespace wildhop
