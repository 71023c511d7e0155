/*
 * Feeds raw bytes to the game's loaders and, where they are accepted, plays the result for a
 * short, bounded time; effects are loaded but not played. Input scripts are parsed straight from
 * memory, while other bytes are written under a fixed name into a temporary copy of the content
 * folder, from which the normal loading code reads them. All runs in the process share that copy,
 * so a replaced file must stay in place until loading and playing are done and be put back before
 * the next run. The scopes of the entry functions see to that.
 */
#include "FuzzHarness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/content/AnimationLibrary.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/render/AnimationSystem.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace wildhop::fuzz {

namespace fs = std::filesystem;

namespace {

constexpr int kFramesRun = 3;
// Upper bound on the frames played for a script, since a script may name a frame however far off.
constexpr uint64_t kMaxScriptFramesRun = 120;

/// A private copy of the game's content, so a fuzzed file can stand in for one of its own;
/// removed when the process ends.
class ContentCopy {
public:
    ContentCopy() {
        std::string pattern = (fs::temp_directory_path() / "wildhop-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        root_ = pattern;
        fs::copy(fs::path(WILDHOP_SOURCE_DIR) / "content", root_ / "content",
                 fs::copy_options::recursive);
    }
    ~ContentCopy() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;
    fs::path content() const { return root_ / "content"; }

private:
    fs::path root_;
};

// The copy is made on the first call and reused after that, so copying the folder is paid for once
// per process and not once per input.
fs::path contentCopy() {
    static const ContentCopy copy;
    return copy.content();
}

/// Puts the bytes in place of a content file for one run, and the original back after.
class ReplacedFile {
public:
    ReplacedFile(const std::string& relative, const uint8_t* data, size_t size)
        : path_(contentCopy() / relative) {
        std::error_code ec;
        if (fs::exists(path_, ec)) {
            std::ifstream in(path_, std::ios::binary);
            original_.assign(std::istreambuf_iterator<char>(in), {});
            // Kept apart from original_, because an existing empty file also leaves that string
            // empty and must be restored, not removed.
            hadOriginal_ = true;
        }
        fs::create_directories(path_.parent_path(), ec);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a loader opens it.
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ~ReplacedFile() {
        std::error_code ec;
        if (hadOriginal_) {
            std::ofstream(path_, std::ios::binary) << original_;
        } else {
            fs::remove(path_, ec);
        }
    }
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

private:
    fs::path path_;
    std::string original_;
    bool hadOriginal_ = false;
};

/// Opens `scene` as a run does (the checks first) and plays a few frames if it passed.
void openAndRun(const std::string& scene) {
    ContentLibrary content(contentCopy(), gameComponents());
    // Declared after content, so the engine is destroyed first and the library its scenes were
    // registered from outlives it.
    Engine engine;
    content.registerScenes(engine.scenes());
    content.settings().apply(engine);
    if (engine.openScene(scene)) {
        engine.runFrames(kFramesRun);
    }
}

}  // namespace

void scene(const uint8_t* data, size_t size) {
    ReplacedFile file("scenes/Fuzz.scene.json", data, size);
    openAndRun("Fuzz");
}

void prefab(const uint8_t* data, size_t size) {
    ReplacedFile file("prefabs/Fuzz.prefab.json", data, size);
    ReplacedFile host("scenes/FuzzHost.scene.json",
                      reinterpret_cast<const uint8_t*>(R"({"objects": [{"prefab": "Fuzz"}]})"), 34);
    openAndRun("FuzzHost");
}

void settings(const uint8_t* data, size_t size) {
    ReplacedFile file("settings.json", data, size);
    openAndRun("PlayerSandbox");
}

void controller(const uint8_t* data, size_t size) {
    ReplacedFile file("animations/Fuzz.controller.json", data, size);
    AnimationLibrary library;
    ContentErrors errors;
    library.load(contentCopy(), errors);
    if (!errors.empty()) {
        return;
    }
    // A checked controller drives an animator for a while, its parameters poked between.
    Engine engine;
    SceneObject& o = engine.createObject("Animated");
    o.add<SpriteRenderer>();
    Animator& a = o.add<Animator>();
    a.controller = "Fuzz";
    const AnimatorController* c = library.controller("Fuzz");
    for (int frame = 0; frame < 60; ++frame) {
        if (c) {
            for (const auto& [name, kind] : c->parameters) {
                switch (kind) {
                    case Animator::Kind::Float:
                        // Cycles from -3 to 3: frame 0 gives -3, frame 6 gives 3 and frame 7
                        // starts again at -3.
                        a.setFloat(name, static_cast<float>(frame % 7) - 3);
                        break;
                    case Animator::Kind::Bool:
                        a.setBool(name, frame % 2 == 0);
                        break;
                    case Animator::Kind::Trigger:
                        a.setTrigger(name);
                        break;
                }
            }
        }
        // The first 30 updates are 1/60 s steps, half a second together; the last 30 jump 5 s
        // each, to cover steps far longer than a normal frame.
        updateAnimators(engine, library, frame < 30 ? 1.0f / 60 : 5.0f);
    }
}

void effect(const uint8_t* data, size_t size) {
    ReplacedFile file("effects/Fuzz.effect.json", data, size);
    AnimationLibrary library;
    ContentErrors errors;
    library.load(contentCopy(), errors);
}

void tiledMap(const uint8_t* data, size_t size) {
    ReplacedFile file("levels/Fuzz.tmj", data, size);
    ReplacedFile host("scenes/FuzzMap.scene.json",
                      reinterpret_cast<const uint8_t*>(R"({"map": "levels/Fuzz.tmj"})"), 27);
    openAndRun("FuzzMap");
}

void tileset(const uint8_t* data, size_t size) {
    ReplacedFile file("tilesets/ground.tsj", data, size);
    openAndRun("Level1");
}

void inputScript(const uint8_t* data, size_t size) {
    std::string error;
    auto script = ScriptedInput::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                       "fuzz.input", error);
    if (!script) {
        return;
    }
    ContentLibrary content(contentCopy(), gameComponents());
    Engine engine;
    content.registerScenes(engine.scenes());
    content.settings().apply(engine);
    if (!engine.openScene("PlayerSandbox")) {
        // The game's own scene must open, or the fuzzer learns nothing: say why and stop.
        for (const auto& line : engine.log().lines()) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        std::abort();
    }
    // The script is declared before the engine, so it is still alive when the engine it is
    // attached to is destroyed.
    script->attach(engine);
    uint64_t last = script->events().empty() ? 1 : script->events().back().frame;
    // A last event on frame 10 gives 11 frames, so that it is reached; one on frame 5000 is cut to
    // 120. The minimum is taken in 64 bits, so the cast to int cannot overflow.
    engine.runFrames(static_cast<int>(std::min(last + 1, kMaxScriptFramesRun)));
    (void)script->namesNeverFound();
}

const std::vector<Target>& targets() {
    // Built once and never changed, so the returned reference stays good for the rest of the
    // process. The target name set by the build must equal one of these names, or FuzzMain aborts.
    static const std::vector<Target> all = {
        {"scene", &scene, "scenes"},
        {"prefab", &prefab, "prefabs"},
        {"settings", &settings, "settings.json"},
        {"controller", &controller, "animations"},
        {"effect", &effect, "effects"},
        {"tiled_map", &tiledMap, "levels"},
        {"tileset", &tileset, "tilesets"},
        {"input_script", &inputScript, "playtests"},
    };
    return all;
}

}  // namespace wildhop::fuzz
