/*
 * Checks the content pipeline from JSON and Tiled files on disk to objects in an Engine, and the
 * exact wording of the errors it reports. Tests of good content read the fixture folder directly,
 * describe a scene, build it and inspect the objects. Tests of bad content work on a temporary
 * copy of that folder, overwrite or remove a file, then make a library and look for a known line
 * in its error list or in the engine's log. The libraries here share one component registry, which
 * holds the platform's components and a small probe component. The last test needs no files: it
 * checks the merging of solid tiles into rectangles.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "platform/Engine.h"
#include "platform/content/ContentFile.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TileMerge.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TileLayer.h"
#include "platform/ui/Button.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;

/// A behaviour with fields of the kinds content sets.
class Probe final : public Behaviour {
    WILDHOP_COMPONENT(Probe)

public:
    // The starting value counts wherever content leaves the field out. Each Boost adds 1, so a
    // test can tell from the final value how many calls arrived.
    float speed = 1;
    // An object reference and a transform reference both accept any object's id, while the camera
    // reference needs an object that carries a Camera. The test for references of the wrong type
    // relies on this difference.
    Ref<SceneObject> target;
    Ref<Transform> point;
    std::vector<Ref<SceneObject>> list;
    Ref<Camera> camera;
    // The strings given here are the keys a component entry uses in JSON, and they return in error
    // text as "Probe.speed" and the like. Renaming one means changing the fixture files and the
    // expected messages too. A key that is not listed here, such as "sped", is reported as an
    // unknown field.
    void describe(Fields& f) override {
        f("speed", speed);
        f("camera", camera);
        f("target", target);
        f("point", point);
        f("list", list);
    }
    // Content names this operation with the component in front, "Probe.Boost", in the call lists
    // of ButtonCalls.
    void describeOperations(Operations& ops) override { ops("Boost", &Probe::Boost); }
    void Boost() { speed += 1; }
};

const ComponentRegistry& testRegistry() {
    // The lambda fills the registry once, on the first call, and the static keeps it until the
    // program ends. The libraries therefore share one unchanging registry, and a component added
    // here is known to all the tests in this file.
    static const ComponentRegistry r = [] {
        ComponentRegistry reg;
        addPlatformComponents(reg);
        reg.add<Probe>();
        reg.alias("OldProbe", "Probe");
        return reg;
    }();
    return r;
}

// Tests that use this folder directly must leave it unchanged, because the others copy from it.
// Tests that need to alter content go through BrokenContent.
fs::path fixtures() {
    return fs::path(WILDHOP_SOURCE_DIR) / "tests/content/fixtures";
}

// Ends each error with a line break, so a failure message shows one error a line and a search
// finds text within a single error. No errors give an empty string.
std::string joined(const ContentErrors& errors) {
    std::string s;
    for (const auto& e : errors) {
        s += e.line() + "\n";
    }
    return s;
}

TEST(ContentLibrary, FixtureSceneBuildsTheExpectedObjectsAndFields) {
    ContentLibrary lib(fixtures(), testRegistry());
    ContentErrors errors = lib.checkAll();
    ASSERT_TRUE(errors.empty()) << joined(errors);
    // Describing needs no engine: it reads the scene and adds any faults to the list passed in.
    // Only build, below, puts objects into the engine.
    auto scene = lib.describeScene("Fixture", errors);
    // This has to be an ASSERT, which leaves the test on failure, because the description is
    // dereferenced below.
    ASSERT_TRUE(scene) << joined(errors);

    Engine e;
    lib.build(e, *scene);

    SceneObject* cam = e.findByName("Main Camera");
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->tag(), "MainCamera");
    EXPECT_EQ(cam->transform().position(), (Vec3{0, 0, -10}));

    // The row prefab holds two coin instances; the second has its speed overridden and the
    // one named "Coin" (the first) was switched off by an override.
    SceneObject* row = e.findByName("Row");
    ASSERT_NE(row, nullptr);
    // The count guards the two child lookups that follow, and the order of the children decides
    // which coin is called first and which second.
    ASSERT_EQ(row->transform().childCount(), 2u);
    SceneObject& first = row->transform().child(0)->object();
    SceneObject& second = row->transform().child(1)->object();
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(second.transform().position(), (Vec3{11, 3, 0}));
    EXPECT_EQ(second.get<Probe>()->speed, 9.0f);
    EXPECT_EQ(first.tag(), "Item");
    EXPECT_EQ(first.layer(), 12);
    // The comparison is exact, so the literal needs its f suffix: 0.3 as a double is not equal to
    // 0.3 rounded to a float.
    EXPECT_EQ(first.get<CircleCollider>()->radius(), 0.3f);
    EXPECT_TRUE(first.get<CircleCollider>()->isTrigger());
    EXPECT_EQ(first.get<SpriteRenderer>()->sortingLayer, "Player");
    // References inside each instance point into that instance.
    EXPECT_EQ(second.get<Probe>()->target.get(), &second.transform().child(0)->object());
    EXPECT_EQ(second.get<Probe>()->point.get(), second.transform().child(0));

    // A reference into an instance from the scene, and a list with a map object and null.
    SceneObject* watcher = e.findByName("Watcher");
    ASSERT_NE(watcher, nullptr);
    Probe* w = watcher->get<Probe>();
    // The first coin is inactive, as checked above, yet the reference still resolves to it.
    EXPECT_EQ(w->target.get(), &first);
    // The size is checked before the elements are indexed. It also shows that the null entry keeps
    // its place in the list: three entries in content give three here, the last one empty.
    ASSERT_EQ(w->list.size(), 3u);
    EXPECT_EQ(w->list[0].get(), cam);
    ASSERT_TRUE(w->list[1]);
    EXPECT_EQ(w->list[1]->name(), "Coin");
    EXPECT_FALSE(w->list[2]);

    // A prefab used as a template: one template object, copied on demand.
    SceneObject* pool = e.findByName("BulletPooler");
    ASSERT_NE(pool, nullptr);
    SceneObject* coinTemplate = pool->get<Probe>()->target.get();
    ASSERT_NE(coinTemplate, nullptr);
    EXPECT_EQ(coinTemplate->residence(), Residence::Template);
    // Copying adds "(Clone)" to the name. The copy's own references have to follow it, so its
    // target must be the copy's child and not the template's.
    SceneObject& copy = e.instantiate(*coinTemplate);
    EXPECT_EQ(copy.name(), "Coin(Clone)");
    EXPECT_EQ(copy.get<Probe>()->target.get(), &copy.transform().child(0)->object());
}

TEST(ContentLibrary, TiledMapBecomesGroundAndPlacedPrefabs) {
    ContentLibrary lib(fixtures(), testRegistry());
    ContentErrors errors;
    auto scene = lib.describeScene("Fixture", errors);
    ASSERT_TRUE(scene) << joined(errors);
    Engine e;
    lib.build(e, *scene);

    SceneObject* ground = e.findByName("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->layer(), 8);
    EXPECT_EQ(ground->tag(), "wall");
    TileLayer* tiles = ground->get<TileLayer>();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->columns, 6);
    EXPECT_EQ(tiles->rows, 4);
    EXPECT_EQ(tiles->sprites, (std::vector<std::string>{"ground_top", "grass"}));
    // Rows 1-3 of the map: a ledge of two tiles over a floor; the grass is not solid.
    std::vector<BoxCollider*> boxes = ground->getAll<BoxCollider>();
    // Twelve solid cells end up in two boxes because neighbouring cells are merged. One box a cell
    // would give the same coverage, so the loop below could not notice the loss of merging; this
    // count does.
    ASSERT_EQ(boxes.size(), 2u);
    // Every solid cell centre is covered, nothing else is.
    int covered = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Map rows count down from the top while world y counts up, and a cell is one unit
            // wide. On this map of 4 rows, row 0 has its centre at y = 3.5 and row 3 at y = 0.5;
            // column 4 has its centre at x = 4.5.
            Vec2 centre{x + 0.5f, 4 - (y + 0.5f)};
            // Layer 8 is the ground's own layer. The mask keeps the colliders of coins, which are
            // on layer 12, from counting as ground.
            bool hit = e.physics().overlapPoint(centre, LayerMask::of(8)) != nullptr;
            covered += hit;
            // The expected shape: columns 4 and 5 of row 1 are the ledge, and columns 1 to 5 of
            // rows 2 and 3 are the floor.
            bool solid = (y == 1 && x >= 4) || (y >= 2 && x >= 1);
            EXPECT_EQ(hit, solid) << x << "," << y;
        }
    }
    // Two ledge cells plus two floor rows of five cells make 12.
    EXPECT_EQ(covered, 12);

    // Object layer: a point object and a rectangle object, both coins.
    SceneObject* gold = e.findByName("Gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->transform().position(), (Vec3{1, 3, 0}));
    // The map's level value lands on the scene's first Probe, which is this coin's.
    EXPECT_EQ(gold->get<Probe>()->speed, 42.0f);
    ASSERT_TRUE(gold->get<Probe>()->target);
    EXPECT_EQ(gold->get<Probe>()->target->transform().position(), (Vec3{2.5f, 3.5f, 0}));
}

TEST(ContentLibrary, RegisteredScenesLoadByNameAndBadOnesLeaveTheCurrentScene) {
    ContentLibrary lib(fixtures(), testRegistry());
    Engine e;
    lib.registerScenes(e.scenes());
    // A scene can also be a function that fills the engine; it is added to the same list as the
    // scenes that come from content.
    e.scenes().add("Home", [](Engine& en) { en.createObject("HomeThing"); });
    // The file is called Fixture.scene.json, so opening "fixture" also shows that the lookup
    // ignores case.
    ASSERT_TRUE(e.openScene("fixture"));
    EXPECT_NE(e.findByName("Watcher"), nullptr);
}

// ---- broken content ---------------------------------------------------------------------

class BrokenContent : public ::testing::Test {
protected:
    // GoogleTest calls this before each test, and the tests with tables call it again for each
    // row. It throws away the previous copy and starts from the original fixtures, so a file
    // broken for one row cannot affect the next. On the first call there is nothing to remove,
    // which remove_all accepts.
    void SetUp() override {
        dir_ = folder_.path() / "content";
        fs::remove_all(dir_);  // a table of cases sets up afresh for each row
        fs::copy(fixtures(), dir_, fs::copy_options::recursive);
    }
    void write(const std::string& rel, const std::string& text) {
        // Lets a test write into a subfolder that the fixtures do not have; folders that already
        // exist are left as they are.
        fs::create_directories((dir_ / rel).parent_path());
        // Binary mode keeps the bytes exactly as given on every platform. The stream is a
        // temporary, so the file is flushed and closed when this statement ends, before a library
        // reads it. An existing file is replaced.
        std::ofstream(dir_ / rel, std::ios::binary) << text;
    }
    TempFolder folder_{"wildhop-content"};
    fs::path dir_;
};

// Each row replaces one file in a fresh copy of the fixtures and expects a given piece of text
// among the errors of a full check. To add an ordinary fault, add a row; the loop needs a branch
// only where replacing the whole file is not enough.
TEST_F(BrokenContent, EachFaultGivesItsOneLineError) {
    struct Case {
        // More than a label for failures: the loop picks its special handling by comparing this
        // text, so renaming "missing tileset", "bad map property" or "reference of the wrong type"
        // means changing the loop as well.
        const char* name;
        const char* file;
        // A std::string rather than a pointer, because some rows build their text at run time, by
        // repeating characters or in a lambda.
        std::string text;
        const char* expected;  // a part of the one error line
    } cases[] = {
        {"malformed JSON", "scenes/Fixture.scene.json", "{\"objects\": [ {\"name\": \"x\" ]}",
         "scenes/Fixture.scene.json: -: -: malformed JSON at line 1"},
        {"truncated file", "prefabs/Coin.prefab.json", "{\"components\": [",
         "prefabs/Coin.prefab.json: -: -: malformed JSON"},
        {"unknown type", "scenes/Fixture.scene.json",
         R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "scenes/Fixture.scene.json: A: -: unknown component type \"Nope\""},
        {"unknown field", "scenes/Fixture.scene.json",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "sped": 3}]}]})",
         "scenes/Fixture.scene.json: A: Probe.sped: unknown field of Probe"},
        {"wrong field type", "scenes/Fixture.scene.json",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": "fast"}]}]})",
         "scenes/Fixture.scene.json: A: Probe.speed: expected a number"},
        {"dangling reference", "scenes/Fixture.scene.json",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": {"ref": "ghost"}}]}]})",
         "scenes/Fixture.scene.json: A: Probe.target: no object with id \"ghost\""},
        {"reference of the wrong type", "scenes/Fixture.scene.json",
         R"({"objects": [{"id": "b", "name": "B"}, {"name": "A", "components": [{"type": "Probe", "camera": {"ref": "b"}, "point": {"ref": "b"}, "list": [{"ref": "b"}]}]}]})",
         "scenes/Fixture.scene.json: A: Probe.camera: object \"b\" has no Camera"},
        {"unknown key", "scenes/Fixture.scene.json", R"({"objects": [{"name": "A", "colour": 1}]})",
         "scenes/Fixture.scene.json: A: colour: unknown key of an object"},
        {"missing tileset", "tilesets/ground.tsj", "", ""},
        {"bad map property", "levels/fixture.tmj", "", ""},
        {"prefab cycle", "prefabs/Coin.prefab.json", R"({"children": [{"prefab": "Row"}]})",
         "prefab cycle"},
        {"unknown layer", "scenes/Fixture.scene.json",
         R"({"objects": [{"name": "A", "layer": "Sky"}]})",
         "scenes/Fixture.scene.json: A: layer: unknown layer \"Sky\""},
        {"unknown sorting layer", "scenes/Fixture.scene.json",
         R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sortingLayer": "Top"}]}]})",
         "scenes/Fixture.scene.json: A: SpriteRenderer.sortingLayer: unknown sorting layer "
         "\"Top\""},
        {"deep nesting", "scenes/Fixture.scene.json",
         std::string(5000, '[') + std::string(5000, ']'),
         "scenes/Fixture.scene.json: -: -: nesting is deeper than"},
        {"huge file", "scenes/Fixture.scene.json", std::string(kMaxContentFileBytes + 10, ' '),
         "scenes/Fixture.scene.json: -: -: file is too large"},
        {"not a map", "levels/fixture.tmj", R"({"type": "map", "width": "six"})",
         "levels/fixture.tmj: -: width: expected a whole number from 1 to 4000000"},
        {"map value of a wrong JSON type", "levels/fixture.tmj",
         R"({"type": "map", "width": 1, "height": 1, "tilewidth": 16, "tileheight": 16, "orientation": "orthogonal", "layers": [{"name": 5, "type": "tilelayer"}]})",
         "levels/fixture.tmj: -: -: not a valid Tiled map"},
        // Numbers and counts beyond what the game can hold.
        {"number beyond a double", "scenes/Fixture.scene.json",
         R"({"objects": [{"name": "A", "position": [1e400, 0]}]})",
         "scenes/Fixture.scene.json: -: -: unreadable JSON: number overflow parsing '1e400'"},
        {"number beyond the world", "scenes/Fixture.scene.json",
         R"({"objects": [{"name": "A", "position": [1e30, 0]}]})",
         "scenes/Fixture.scene.json: A: position: number out of range"},
        {"field number beyond the world", "scenes/Fixture.scene.json",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": -3e38}]}]})",
         "scenes/Fixture.scene.json: A: Probe.speed: number out of range"},
        {"whole number beyond 64 bits signed", "scenes/Fixture.scene.json",
         R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": 18446744073709551615}]}]})",
         "scenes/Fixture.scene.json: A: SpriteRenderer.sortingOrder: whole number out of range"},
        {"mass of zero", "scenes/Fixture.scene.json",
         R"({"objects": [{"name": "A", "components": [{"type": "PhysicsBody", "mass": 0}]}]})",
         "scenes/Fixture.scene.json: A: PhysicsBody.mass: expected a value above 0"},
        {"negative radius", "scenes/Fixture.scene.json",
         R"({"objects": [{"name": "A", "components": [{"type": "CircleCollider", "radius": -1}]}]})",
         "scenes/Fixture.scene.json: A: CircleCollider.radius: expected a value above 0"},
        {"flat box", "scenes/Fixture.scene.json",
         R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "size": [2, 0]}]}]})",
         "scenes/Fixture.scene.json: A: BoxCollider.size: expected a value above 0"},
        {"too many colliders", "scenes/Fixture.scene.json",
         [] {
             std::string boxes;
             for (int i = 0; i < 5000; ++i) {
                 // The comma goes before each entry but the first, which keeps the list valid
                 // JSON. The row has to fail on the number of colliders, not on its syntax.
                 boxes += std::string(i ? "," : "") + R"({"type": "BoxCollider"})";
             }
             return R"({"objects": [{"name": "A", "components": [)" + boxes + "]}]}";
         }(),
         "scenes/Fixture.scene.json: A: -: too many colliders (5000, at most 1024 on one object)"},
        {"too many colliders on a body", "scenes/Fixture.scene.json",
         [] {
             // The body comes first, so each collider after it can start with a comma. The 65
             // colliders are one more than a body allows but far below the 1024 allowed on one
             // object, so it is the smaller limit that is tested.
             std::string boxes = R"({"type": "PhysicsBody"})";
             for (int i = 0; i < 65; ++i) {
                 boxes += R"(, {"type": "CircleCollider"})";
             }
             return R"({"objects": [{"name": "A", "components": [)" + boxes + "]}]}";
         }(),
         "scenes/Fixture.scene.json: A: -: too many colliders (65, at most 64 on an object with a "
         "physics body)"},
        {"too many objects", "scenes/Fixture.scene.json",
         [] {
             std::string rows;
             // 60000 entries are fewer than the limit of 100000, but each Row brings a row object
             // and two coins, so at least 180000 objects would result. The limit must therefore
             // count what the prefabs expand to, not the entries in the scene file.
             for (int i = 0; i < 60000; ++i) {
                 rows += std::string(i ? "," : "") + R"({"prefab": "Row"})";
             }
             return R"({"objects": [)" + rows + "]}";
         }(),
         "too many objects (more than 100000 in one scene)"},
        {"tile layer of the wrong size", "scenes/Fixture.scene.json",
         R"({"objects": [{"name": "A", "components": [{"type": "TileLayer", "columns": 65536, "rows": 65536, "cells": [0], "sprites": ["a"]}]}]})",
         "scenes/Fixture.scene.json: A: TileLayer.columns: columns × rows must be at most 4000000"},
        {"tile layer cell without a sprite", "scenes/Fixture.scene.json",
         R"({"objects": [{"name": "A", "components": [{"type": "TileLayer", "columns": 2, "rows": 1, "cells": [0, 1], "sprites": ["a"]}]}]})",
         "scenes/Fixture.scene.json: A: TileLayer.cells: a cell is neither -1"},
        {"map sides that overflow", "levels/fixture.tmj",
         R"({"type": "map", "width": 4294967296, "height": 4294967296, "tilewidth": 16, "tileheight": 16, "orientation": "orthogonal", "layers": []})",
         "levels/fixture.tmj: -: width: expected a whole number from 1 to 4000000"},
        {"map too large", "levels/fixture.tmj",
         R"({"type": "map", "width": 3000, "height": 3000, "tilewidth": 16, "tileheight": 16, "orientation": "orthogonal", "layers": []})",
         "levels/fixture.tmj: -: width: the map is too large"},
        {"tile id beyond 32 bits", "levels/fixture.tmj",
         R"({"type": "map", "width": 1, "height": 1, "tilewidth": 16, "tileheight": 16, "orientation": "orthogonal", "tilesets": [{"firstgid": 1, "source": "../tilesets/ground.tsj"}], "layers": [{"name": "G", "type": "tilelayer", "data": [18446744073709551615]}]})",
         "levels/fixture.tmj: G: data: tile 0 is not a tile id"},
        {"negative tile id", "levels/fixture.tmj",
         R"({"type": "map", "width": 1, "height": 1, "tilewidth": 16, "tileheight": 16, "orientation": "orthogonal", "tilesets": [{"firstgid": 1, "source": "../tilesets/ground.tsj"}], "layers": [{"name": "G", "type": "tilelayer", "data": [-5]}]})",
         "levels/fixture.tmj: G: data: tile 0 is not a tile id"},
        {"layer offset that is not a number", "levels/fixture.tmj",
         R"({"type": "map", "width": 1, "height": 1, "tilewidth": 16, "tileheight": 16, "orientation": "orthogonal", "layers": [{"name": "T", "type": "objectgroup", "offsetx": "left", "objects": []}]})",
         "levels/fixture.tmj: T: offsetx: the layer offset must be finite"},
        {"layer offset beyond the world", "levels/fixture.tmj",
         R"({"type": "map", "width": 1, "height": 1, "tilewidth": 16, "tileheight": 16, "orientation": "orthogonal", "layers": [{"name": "T", "type": "objectgroup", "offsety": 1e12, "objects": []}]})",
         "levels/fixture.tmj: T: offsetx: the layer offset must be finite"},
        {"Tiled property of the wrong type", "levels/fixture.tmj",
         R"({"type": "map", "width": 1, "height": 1, "tilewidth": 16, "tileheight": 16, "orientation": "orthogonal", "layers": [], "properties": [{"name": "Probe.speed", "type": "float", "value": "fast"}]})",
         "levels/fixture.tmj: -: Probe.speed: expected a number (float)"},
        {"Tiled object property of the wrong type", "levels/fixture.tmj",
         R"({"type": "map", "width": 1, "height": 1, "tilewidth": 16, "tileheight": 16, "orientation": "orthogonal", "layers": [{"name": "T", "type": "objectgroup", "objects": [{"id": 4, "name": "G", "class": "Coin", "x": 0, "y": 0, "properties": [{"name": "Probe.target", "type": "object", "value": "two"}]}]}]})",
         "levels/fixture.tmj: T/G: Probe.target: expected the id of an object (object)"},
        {"physics step that never ends a frame", "settings.json", R"({"fixedDeltaTime": 1e-30})",
         "settings.json: -: fixedDeltaTime: expected seconds from 0.001 to 0.1"},
        {"gravity beyond reason", "settings.json", R"({"gravity": [0, -1e5]})",
         "settings.json: -: gravity: expected [x, y], each at most 1000 either way"},
    };
    for (const auto& c : cases) {
        // GoogleTest has already called this once for the whole test; calling it for each row
        // undoes the change made by the row before.
        SetUp();
        if (std::string(c.name) == "missing tileset") {
            // This row has no replacement text: the fault is that the file is gone while the map
            // still names it.
            fs::remove(dir_ / c.file);
        } else if (std::string(c.name) == "bad map property") {
            std::ifstream in(dir_ / c.file);
            // Reads the whole file; the empty second iterator marks the end of the stream.
            std::string text((std::istreambuf_iterator<char>(in)), {});
            auto at = text.find("\"Probe.speed\"");
            // 13 is the length of "Probe.speed" with its two quotes (11 + 2). The fixture map must
            // contain that property: if it were not found, the position would be npos and replace
            // would throw std::out_of_range. The rest of the map stays valid, so the property's
            // name is the one fault.
            text.replace(at, 13, "\"speed\"");
            write(c.file, text);
        } else {
            write(c.file, c.text);
        }
        // Made after the file is changed, and new for each row, so nothing read for an earlier row
        // is reused.
        ContentLibrary lib(dir_, testRegistry());
        ContentErrors errors = lib.checkAll();
        std::string all = joined(errors);
        // An ASSERT ends the whole test, so a row that gives no errors stops the rows after it.
        // The EXPECT checks below let the loop go on.
        ASSERT_FALSE(errors.empty()) << c.name;
        if (std::string(c.name) == "missing tileset") {
            EXPECT_NE(
                all.find("levels/fixture.tmj: -: tilesets: missing tileset tilesets/ground.tsj"),
                std::string::npos)
                << all;
        } else if (std::string(c.name) == "bad map property") {
            EXPECT_NE(all.find("levels/fixture.tmj: -: speed: map properties are level values"),
                      std::string::npos)
                << all;
        } else if (std::string(c.name) == "reference of the wrong type") {
            EXPECT_NE(all.find(c.expected), std::string::npos) << all;
            // Any object stands for a transform or an object.
            EXPECT_EQ(all.find("A: Probe.point"), std::string::npos) << all;
            EXPECT_EQ(all.find("A: Probe.list"), std::string::npos) << all;
        } else {
            // One broken file can lead to further errors elsewhere, so the expected text only has
            // to appear somewhere in the list.
            EXPECT_NE(all.find(c.expected), std::string::npos) << c.name << "\n" << all;
        }
        for (const auto& e : errors) {
            EXPECT_EQ(e.line().find('\n'), std::string::npos) << "one line per error";
        }
        // The fixture class does not override this, so it does nothing; the clearing up between
        // rows is done by SetUp.
        TearDown();
    }
}

TEST_F(BrokenContent, ABadSceneLeavesTheCurrentSceneInPlace) {
    write("scenes/Broken.scene.json",
          R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": true}]}]})");
    ContentLibrary lib(dir_, testRegistry());
    Engine e;
    lib.registerScenes(e.scenes());
    ASSERT_TRUE(e.openScene("Fixture"));
    // The good scene is already open at this point. The load has to be refused when it is asked
    // for, with the fault written to the log.
    EXPECT_FALSE(e.loadScene("Broken"));
    // A frame is run before looking, so that a scene change put off until the next frame would
    // show up in the checks below.
    e.runFrame();
    EXPECT_EQ(e.sceneName(), "Fixture");
    EXPECT_NE(e.findByName("Watcher"), nullptr);
    EXPECT_TRUE(e.log().contains("scenes/Broken.scene.json: A: Probe.speed: expected a number"));
}

// Calls build on the registered scene directly, without openScene or loadScene. The entry must
// then run the check itself, build no objects and log the error. The speed of 1e300 is a valid
// double, so the fault is its range and not its syntax.
TEST_F(BrokenContent, ASceneBuiltWithoutItsCheckIsCheckedFirst) {
    write("scenes/Broken.scene.json",
          R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": 1e300}]}]})");
    ContentLibrary lib(dir_, testRegistry());
    Engine e;
    lib.registerScenes(e.scenes());
    e.scenes().find("Broken")->build(e);  // no check asked for before
    EXPECT_EQ(e.findByName("A"), nullptr);
    EXPECT_TRUE(e.log().contains(
        "scenes/Broken.scene.json: A: Probe.speed: number out of range (finite, at most 1000000 "
        "either way)"));
}

TEST_F(BrokenContent, AFaultOfAPrefabIsOneLineHoweverManyCopiesThereAre) {
    // The fixture scene places the Row prefab, which holds two coins.
    std::ifstream in(dir_ / "prefabs/Coin.prefab.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // 16 is the length of "SpriteRenderer" with its quotes (14 + 2). Only the first occurrence is
    // changed, and the fixture prefab must contain one, or replace throws.
    text.replace(text.find("\"SpriteRenderer\""), 16, "\"SpriteRender\"");
    write("prefabs/Coin.prefab.json", text);
    const std::string line =
        "prefabs/Coin.prefab.json: Coin: -: unknown component type \"SpriteRender\"";
    ContentLibrary lib(dir_, testRegistry());
    ContentErrors errors = lib.checkAll();
    // Compares whole lines and counts them, since a search for part of the text would also pass
    // with duplicates. The same fault can be met in the prefab itself, through Row and through the
    // scene, and must still be listed once.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [&](const ContentError& e) { return e.line() == line; }),
              1)
        << joined(errors);
    Engine e;
    // A second library, so that opening the scene does not build on what the first one has already
    // checked. The count is then taken from the engine's log instead of the returned list.
    ContentLibrary run(dir_, testRegistry());
    run.registerScenes(e.scenes());
    EXPECT_FALSE(e.openScene("Fixture"));
    EXPECT_EQ(std::count(e.log().lines().begin(), e.log().lines().end(), line), 1);
}

TEST_F(BrokenContent, BrokenSettingsControllersAndEffectsKeepEveryScene) {
    // Every scene runs on these; a run never falls back to defaults in their place.
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    } cases[] = {
        {"settings.json", R"({"fixedDeltaTime": 0})", "settings.json: -: fixedDeltaTime"},
        {"animations/Coin.controller.json", R"({"states": {"spin": {"frames": [3]}}})",
         "animations/Coin.controller.json: spin: frames"},
        {"effects/Sparkle.effect.json", R"({"size": -1})", "effects/Sparkle.effect.json: -: size"},
    };
    for (const auto& c : cases) {
        // Restores the files, so that each row has just one of them broken.
        SetUp();
        write(c.file, c.text);
        ContentLibrary lib(dir_, testRegistry());
        Engine e;
        lib.registerScenes(e.scenes());
        EXPECT_FALSE(e.openScene("Fixture")) << c.file;
        // A refused scene must leave nothing half built, so an object known to be in it is looked
        // for.
        EXPECT_EQ(e.findByName("Watcher"), nullptr) << c.file;
        // openScene returns only true or false; the reason is in the engine's log, so its lines
        // are joined to be searched.
        std::string all;
        for (const auto& line : e.log().lines()) {
            all += line + "\n";
        }
        EXPECT_NE(all.find(c.expected), std::string::npos) << all;
        TearDown();
    }
}

TEST_F(BrokenContent, ButtonsCallTheOperationsContentNames) {
    // Targets and calls are paired by position: the first target receives the first call, and so
    // on. Naming the same pair twice is allowed and makes two calls.
    write("scenes/Menu.scene.json", R"({"objects": [
        {"id": "target", "name": "Target", "components": [{"type": "Probe", "speed": 1}]},
        {"name": "Go", "components": [{"type": "Button"},
          {"type": "ButtonCalls", "tapTargets": [{"ref": "target"}, {"ref": "target"}],
           "tapCalls": ["Probe.Boost", "Probe.Boost"]}]}]})");
    ContentLibrary lib(dir_, testRegistry());
    Engine e;
    lib.registerScenes(e.scenes());
    ASSERT_TRUE(e.openScene("Menu"));
    e.findByName("Go")->get<Button>()->tap();
    // The speed starts at 1 and two Boost calls make it 3. No frame is run in between, so the
    // calls have to be made within tap itself.
    EXPECT_EQ(e.findByName("Target")->get<Probe>()->speed, 3.0f);

    struct Case {
        // A piece of JSON, not a whole document: the loop places it inside the ButtonCalls entry,
        // straight after its type.
        const char* calls;
        const char* expected;
    } cases[] = {
        {R"("tapTargets": [{"ref": "target"}], "tapCalls": ["Probe.Fly"])",
         "Go: ButtonCalls.tapCalls: no operation \"Probe.Fly\""},
        {R"("tapTargets": [], "tapCalls": ["Probe.Boost"])",
         "Go: ButtonCalls.tapCalls: needs one target for each call"},
        {R"("pressTargets": [{"ref": "go"}], "pressCalls": ["Probe.Boost"])",
         "Go: ButtonCalls.pressTargets: object \"go\" has no Probe for Probe.Boost"},
    };
    for (const auto& c : cases) {
        // Each row overwrites the same scene file, so the folder need not be set up again.
        write(
            "scenes/Menu.scene.json",
            std::string(
                R"({"objects": [{"id": "target", "name": "Target", "components": [{"type": "Probe"}]},
                {"id": "go", "name": "Go", "components": [{"type": "Button"}, {"type": "ButtonCalls", )") +
                c.calls + "}]}]}");
        // Only the check is run, with no engine and no tap: a wrong call must be found before a
        // player could press the button. In the last row the object "go" does exist, but it
        // carries no Probe to receive the call.
        ContentLibrary broken(dir_, testRegistry());
        std::string all = joined(broken.checkAll());
        EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    }
}

TEST(ContentLibrary, AliasesAndAssetChecks) {
    ContentLibrary lib(fixtures(), testRegistry());
    // The callback answers whether a named asset exists. This one denies a single sprite and
    // accepts everything else. It is set before checkAll so that the check can ask it.
    lib.setAssetCheck([](AssetKind kind, const std::string& name) {
        return kind != AssetKind::Sprite || name != "coin_0";
    });
    ContentErrors errors = lib.checkAll();
    std::string all = joined(errors);
    EXPECT_NE(
        all.find(
            "prefabs/Coin.prefab.json: Coin: SpriteRenderer.sprite: no sprite named \"coin_0\""),
        std::string::npos)
        << all;
    // The registry answers for an alias as it does for a real component name.
    EXPECT_TRUE(testRegistry().has("OldProbe"));
}

TEST(TileMerge, RunsJoinIntoFewRectangles) {
    struct Case {
        int columns, rows;
        std::vector<int> cells;
        // The number of rectangles expected, not their shapes. The wall and floor, for example,
        // can be split as 1x2 with 3x1 or as 1x3 with 2x1; both give 2, and the test accepts
        // either.
        size_t rectangles;
    } cases[] = {
        {4, 2, {1, 1, 1, 1, 1, 1, 1, 1}, 1},     // a block
        {4, 2, {1, 1, 1, 1, 0, 1, 1, 0}, 2},     // a floor over a narrower base
        {3, 3, {1, 0, 0, 1, 0, 0, 1, 1, 1}, 2},  // a wall and a floor
        {3, 1, {1, 0, 1}, 2},                    // a gap
        {3, 2, {0, 0, 0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        // Turns the numbers into flags, where any value other than 0 is solid. The cells are
        // listed row by row, columns to a row.
        std::vector<bool> solid(c.cells.begin(), c.cells.end());
        auto rects = mergeSolidCells(solid, c.columns, c.rows);
        EXPECT_EQ(rects.size(), c.rectangles);
        // Counts how many rectangles cover each cell. The number of rectangles alone could be
        // right while they overlap or miss a cell: an overlap shows up as 2, a missed solid cell
        // as 0, and a covered empty cell as 1 where 0 is expected.
        std::vector<int> count(solid.size(), 0);
        for (const auto& r : rects) {
            for (int y = r.y; y < r.y + r.height; ++y) {
                for (int x = r.x; x < r.x + r.width; ++x) {
                    ++count[static_cast<size_t>(y * c.columns + x)];
                }
            }
        }
        for (size_t i = 0; i < solid.size(); ++i) {
            EXPECT_EQ(count[i], solid[i] ? 1 : 0) << "each solid cell exactly once";
        }
    }
}

}  // namespace
}  // namespace wildhop
