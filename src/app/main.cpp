// The game executable. Until the windowed front-end exists every run is headless; a run
// without --headless says so and plays the headless demo.

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "platform/DataPaths.h"
#include "platform/Engine.h"
#include "platform/SqlitePrefStore.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/ScriptedInput.h"

namespace {

constexpr int kExitBadInput = 2;
constexpr int kExitBadContent = 1;
constexpr int kDefaultHeadlessFrames = 600;

int fail(const std::string& message) {
    std::fprintf(stderr, "wildhop: %s\n", message.c_str());
    return kExitBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace wildhop;
    std::string error;
    auto cl = parseCommandLine(argc, argv, error);
    if (!cl) {
        return fail(error);
    }
    if (cl->help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    std::filesystem::path contentDir = cl->contentDir.empty()
                                           ? std::filesystem::path(WILDHOP_SOURCE_DIR) / "content"
                                           : std::filesystem::path(cl->contentDir);
    if (!std::filesystem::is_directory(contentDir)) {
        return fail("no content folder " + contentDir.string());
    }
    ContentLibrary content(contentDir);
    if (cl->checkContent) {
        ContentErrors errors = content.checkAll();
        for (const auto& e : errors) {
            std::printf("%s\n", e.line().c_str());
        }
        if (!errors.empty()) {
            std::fprintf(stderr, "wildhop: %zu content error%s\n", errors.size(),
                         errors.size() == 1 ? "" : "s");
            return kExitBadContent;
        }
        std::printf("content OK: %zu scenes, %zu prefabs\n", content.sceneNames().size(),
                    content.prefabNames().size());
        return 0;
    }
    if (!cl->headless) {
        std::puts("wildhop: the windowed front-end is not built yet; running the headless demo.");
        if (cl->scene.empty()) {
            cl->scene = "Demo";
        }
    }
    if (cl->scene.empty()) {
        return fail("--scene NAME is needed (scenes: Demo)");
    }

    Engine engine;
    engine.log().setEcho(cl->log);
    engine.random().reseed(cl->seed);
    addDemoScene(engine.scenes());
    content.registerScenes(engine.scenes());
    content.settings().apply(engine);

    if (!engine.scenes().find(cl->scene)) {
        std::string known;
        for (const auto& name : engine.scenes().names()) {
            known += (known.empty() ? "" : ", ") + name;
        }
        return fail("unknown scene \"" + cl->scene + "\" (scenes: " + known + ")");
    }
    std::optional<ScriptedInput> script;
    if (!cl->inputFile.empty()) {
        script = ScriptedInput::load(cl->inputFile, error);
        if (!script) {
            return fail(error);
        }
    }

    std::filesystem::path prefsPath =
        cl->prefsPath.empty() ? defaultPrefsPath() : std::filesystem::path(cl->prefsPath);
    engine.setPrefs(SqlitePrefStore::open(prefsPath, engine.log()));
    for (const auto& [key, value] : cl->setPrefs) {
        engine.prefs().setInt(key, value);
    }
    engine.prefs().flush();

    if (script) {
        script->attach(engine);
    }
    if (!engine.openScene(cl->scene)) {
        for (const auto& line : engine.log().lines()) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        return fail("scene \"" + cl->scene + "\" has content errors");
    }
    engine.runFrames(cl->frames >= 0 ? cl->frames : kDefaultHeadlessFrames);
    engine.prefs().flush();

    if (cl->dumpPrefs) {
        for (const auto& [key, value] : engine.prefs().entries()) {
            std::printf("%s=%d\n", key.c_str(), value);
        }
    }
    return 0;
}
