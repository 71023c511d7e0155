// The game executable: a window on SDL by default, or a headless run (--headless) at a
// fixed frame time for tests and tools. Without a display a windowed run says so and plays
// the headless demo instead; a screenshot run then draws into memory.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "control/LevelDesignCheck.h"
#include "game/GameComponents.h"
#include "game/LevelReport.h"
#include "game/LongLivedServices.h"
#include "mechanisms/EditorGridReport.h"
#include "platform/DataPaths.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/SqlitePrefStore.h"
#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/prefs/PrefFile.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SdlSystem.h"

namespace {

constexpr int kExitBadInput = 2;
constexpr int kExitBadContent = 1;
constexpr int kExitFailed = 1;
constexpr int kDefaultHeadlessFrames = 600;
// The scene a window opens on when none is named: the consent question, then the home
// screen.
constexpr const char* kFirstScene = "Start";
constexpr const char* kHeadlessDemo = "Demo";

int fail(const std::string& message, int code = kExitBadInput) {
    std::fprintf(stderr, "wildhop: %s\n", message.c_str());
    return code;
}

// What the window shows while the saved store cannot take the game's progress.
constexpr const char* kNotSavedNotice = "progress will not be saved";

// The store's own account of anything unusual it found (set aside, unusable, read-only).
void reportStoreAtStart(const wildhop::SqlitePrefStore& store) {
    for (const auto& line : store.notices()) {
        std::fprintf(stderr, "wildhop: %s\n", line.c_str());
    }
}

void reportStoreAtExit(const wildhop::SqlitePrefStore& store) {
    const std::vector<std::string> unsaved = store.unsavedKeys();
    if (unsaved.empty() || store.saving() != wildhop::SqlitePrefStore::Saving::Yes) {
        return;  // a store that never saved said so at start
    }
    std::string keys;
    for (const auto& key : unsaved) {
        keys += (keys.empty() ? "" : ", ") + wildhop::prefs::escapeKey(key);
    }
    std::fprintf(stderr, "wildhop: %zu value%s could not be saved to %s (%s): %s\n", unsaved.size(),
                 unsaved.size() == 1 ? "" : "s", store.path().c_str(), store.writeProblem().c_str(),
                 keys.c_str());
}

// Every key as key=value, escaped so that each line names exactly one key; a value that is not
// in the file says so.
void dumpPrefs(const wildhop::SqlitePrefStore& store) {
    for (const auto& [key, value] : store.entries()) {
        std::printf("%s=%d%s\n", wildhop::prefs::escapeKey(key).c_str(), value,
                    store.isSaved(key) ? "" : " (not saved)");
    }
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
    std::error_code contentError;
    if (!std::filesystem::is_directory(contentDir, contentError)) {
        return fail(contentError ? "cannot read the content folder " + contentDir.string() + ": " +
                                       contentError.message()
                                 : "no content folder " + contentDir.string());
    }
    ContentLibrary content(contentDir, gameComponents());
    std::filesystem::path assetDir = cl->assetsDir.empty() ? AssetCatalog::defaultFolder()
                                                           : std::filesystem::path(cl->assetsDir);
    if (cl->checkContent) {
        // Sprite and sound names in content must exist in the built assets.
        AssetCatalog catalog;
        if (!catalog.load(assetDir)) {
            std::printf("%s\n", catalog.error().c_str());
            return kExitBadContent;
        }
        content.setAssetCheck([&](AssetKind kind, const std::string& name) {
            return kind == AssetKind::Sprite ? catalog.hasSprite(name) : catalog.hasClip(name);
        });
        ContentErrors errors = content.checkAll();
        for (const auto& e : errors) {
            std::printf("%s\n", e.line().c_str());
        }
        if (!errors.empty()) {
            std::fprintf(stderr, "wildhop: %zu content error%s\n", errors.size(),
                         errors.size() == 1 ? "" : "s");
            return kExitBadContent;
        }
        if (content.sceneNames().empty()) {
            std::printf("%s: no scenes (*.scene.json under scenes/)\n", contentDir.c_str());
            return kExitBadContent;
        }
        // A star out of reach, a thing outside its map, solid things in one another.
        const std::vector<std::string> design = levelDesignProblems(content);
        for (const std::string& line : design) {
            std::printf("%s\n", line.c_str());
        }
        if (!design.empty()) {
            std::fprintf(stderr, "wildhop: %zu level design fault%s\n", design.size(),
                         design.size() == 1 ? "" : "s");
            return kExitBadContent;
        }
        // Things past the goal are never met: worth a line, but a level may mean them.
        const std::vector<std::string> pastGoal = levelDesignWarnings(content);
        for (const std::string& line : pastGoal) {
            std::printf("%s\n", line.c_str());
        }
        if (!pastGoal.empty()) {
            std::printf("%zu thing%s past the goal (warning)\n", pastGoal.size(),
                        pastGoal.size() == 1 ? "" : "s");
        }
        // Off-grid objects are snapped at play, so they are reported but do not fail the check.
        const std::vector<std::string> offGrid = offGridObjects(content);
        for (const std::string& line : offGrid) {
            std::printf("%s\n", line.c_str());
        }
        if (!offGrid.empty()) {
            std::printf("%zu object%s off %s grid (snapped at play)\n", offGrid.size(),
                        offGrid.size() == 1 ? "" : "s", offGrid.size() == 1 ? "its" : "their");
        }
        std::printf("content OK: %zu scenes, %zu prefabs\n", content.sceneNames().size(),
                    content.prefabNames().size());
        return 0;
    }
    if (cl->levelReport) {
        // Every level scene at a glance; fails when any recorded playthrough does.
        const std::vector<std::string> levels = levelSceneNames(content);
        bool allPass = !levels.empty();
        for (const std::string& scene : levels) {
            const auto line = reportLevel(content, scene);
            std::printf("%s\n", formatLevelReportLine(*line).c_str());
            std::fflush(stdout);
            allPass = allPass && line->passes;
        }
        if (levels.empty()) {
            std::printf("%s: no level scenes (LevelN, LevelBossN)\n", contentDir.c_str());
        }
        return allPass ? 0 : kExitFailed;
    }
    bool shot = !cl->screenshot.empty();
    if (shot && cl->headless) {
        return fail("--screenshot draws frames, so it cannot go with --headless");
    }
    if (shot && cl->frames == 0) {
        return fail("--screenshot needs at least one frame");
    }

    // Front-end choice: a window, an offscreen picture (a screenshot with no display), or
    // the headless loop.
    std::optional<SdlSystem> sdl;
    bool windowed = false;
    bool offscreen = false;
    if (!cl->headless) {
        sdl.emplace(true);
        if (sdl->hasVideo() || shot) {
            windowed = true;
            offscreen = !sdl->hasVideo();
        }
        if (cl->scene.empty()) {
            cl->scene = windowed ? kFirstScene : kHeadlessDemo;
        }
        if (!windowed) {
            std::printf(
                "wildhop: no display (%s); running %s headless instead.\n",
                sdl->videoProblem().c_str(),
                cl->scene == kHeadlessDemo ? "the demo" : ("\"" + cl->scene + "\"").c_str());
            std::fflush(stdout);
        }
    }

    Engine engine;
    engine.log().setEcho(cl->log);
    engine.random().reseed(cl->seed);
    addDemoScene(engine.scenes());
    content.registerScenes(engine.scenes());
    content.settings().apply(engine);
    std::string known;
    for (const auto& name : engine.scenes().names()) {
        known += (known.empty() ? "" : ", ") + name;
    }
    if (cl->scene.empty()) {
        return fail("--scene NAME is needed (scenes: " + known + ")");
    }
    if (!engine.scenes().find(cl->scene)) {
        return fail("unknown scene \"" + cl->scene + "\" (scenes: " + known + ")");
    }
    AssetCatalog assets;
    if (windowed && !assets.load(assetDir)) {
        // Without its sprites a window would show white boxes.
        return fail(assets.error());
    }
    std::optional<ScriptedInput> script;
    if (!cl->inputFile.empty()) {
        script = ScriptedInput::load(cl->inputFile, error);
        if (!script) {
            return fail(error);
        }
    }

    // The desktop has no ad networks: stand-ins show our own full-screen ads, as the file says.
    // A content folder without ads.json gets the defaults; a file named by --ads must exist.
    std::filesystem::path adsFile =
        cl->adsFile.empty() ? contentDir / "ads.json" : std::filesystem::path(cl->adsFile);
    std::optional<SimulatedAdsConfig> adsConfig = SimulatedAdsConfig{};
    if (!cl->adsFile.empty() || std::filesystem::exists(adsFile)) {
        adsConfig = SimulatedAdsConfig::load(adsFile.string(), error);
        if (!adsConfig) {
            return fail(error);
        }
    }
    engine.setAdNetworks(makeSimulatedAdNetworks(engine, *adsConfig));

    std::filesystem::path prefsPath =
        cl->prefsPath.empty() ? defaultPrefsPath() : std::filesystem::path(cl->prefsPath);
    auto opened = SqlitePrefStore::open(prefsPath, engine.log());
    SqlitePrefStore& store = *opened;  // owned by the engine from here on
    reportStoreAtStart(store);
    if (store.pathUnusable() && !windowed) {
        return kExitBadInput;
    }
    engine.setPrefs(std::move(opened));
    for (const auto& [key, value] : cl->setPrefs) {
        engine.prefs().setInt(key, value);
    }
    engine.prefs().flush();

    if (script) {
        script->attach(engine);
    }
    std::optional<SdlFrontEnd> front;
    if (windowed) {
        SdlFrontEnd::Options options;
        options.frames = shot && cl->frames < 0 ? 1 : cl->frames;
        options.screenshot = cl->screenshot;
        options.width = cl->windowWidth;
        options.height = cl->windowHeight;
        options.offscreen = offscreen;
        options.assetFolder = assetDir;
        if (store.saving() != SqlitePrefStore::Saving::Yes) {
            options.notice = kNotSavedNotice;
        }
        front.emplace(engine, content, assets, options);
        if (!front->open(error)) {
            if (shot) {
                return fail(error, kExitFailed);
            }
            std::printf("wildhop: %s; running headless.\n", error.c_str());
            std::fflush(stdout);
            front.reset();
        }
    }
    auto servicesFailed = [&] {
        for (const auto& line : engine.log().lines()) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        return fail("the long-lived services have content errors", kExitBadContent);
    };
    if (!addServicesBeforeScene(engine, content)) {
        return servicesFailed();
    }
    if (!engine.openScene(cl->scene)) {
        for (const auto& line : engine.log().lines()) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        return fail("scene \"" + cl->scene + "\" has content errors");
    }
    if (!addServicesAfterScene(engine, content)) {
        return servicesFailed();
    }
    int rc = 0;
    if (front) {
        std::string problem = front->run();
        if (!problem.empty()) {
            rc = fail(problem, kExitFailed);
        }
    } else {
        // The game may quit on its own (the home screen's exit, the back key there).
        const int frames = cl->frames >= 0 ? cl->frames : kDefaultHeadlessFrames;
        for (int i = 0; i < frames && !engine.app().quitRequested(); ++i) {
            // A headless run keeps no real time: a download started in one frame is answered
            // before the next, as if the network were instant on the game's clock, so a
            // scripted run that meets the update notice repeats exactly. Each download still
            // ends within its own time-outs.
            while (engine.http().running() > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            engine.runFrame();
        }
    }
    if (script) {
        for (const auto& name : script->namesNeverFound()) {
            std::fprintf(stderr,
                         "wildhop: %s: no object named \"%s\" in the scene at any of its events\n",
                         cl->inputFile.c_str(), name.c_str());
        }
    }
    store.flushWithin(SqlitePrefStore::kFlushWait);
    reportStoreAtExit(store);
    if (cl->dumpPrefs) {
        dumpPrefs(store);
    }
    return rc;
}
