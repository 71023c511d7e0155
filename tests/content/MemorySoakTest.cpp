#include <gtest/gtest.h>

#include <filesystem>

#if defined(__SANITIZE_ADDRESS__)
#define WILDHOP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WILDHOP_ASAN 1
#endif
#endif
#ifdef WILDHOP_ASAN
// From the sanitizer runtime (its header is not shipped with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/ScriptedInput.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;

/// Bytes the process holds in live heap allocations now.
size_t liveHeapBytes() {
#ifdef WILDHOP_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

fs::path gameContent() {
    return fs::path(WILDHOP_SOURCE_DIR) / "content";
}

// A leak of one prefab template per load, or of a log line or sound event per frame, grows
// the heap by tens of kilobytes over these soaks; anything flat stays well under the margin.
constexpr size_t kMargin = 48 * 1024;

TEST(MemorySoak, ReloadingALevelAgainAndAgainKeepsTheHeapFlat) {
    ContentLibrary lib(gameContent(), gameComponents());
    Engine e;
    lib.registerScenes(e.scenes());
    lib.settings().apply(e);
    auto reload = [&](int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(e.loadScene("Level1"));
            e.runFrame();
            e.log().clear();  // a line a load; the log's own bound is checked below
        }
    };
    // Caches, pools and indexes reach their working size over the first few hundred loads;
    // after that every load must give back all it took.
    reload(450);
    size_t objects = e.objectCount();
    size_t before = liveHeapBytes();
    reload(150);
    EXPECT_EQ(e.objectCount(), objects) << "objects (prefab templates included) pile up";
    size_t after = liveHeapBytes();
    EXPECT_LT(after, before + kMargin) << "heap grew from " << before << " to " << after;
}

TEST(MemorySoak, ALongPlayKeepsTheHeapFlat) {
    ContentLibrary lib(gameContent(), gameComponents());
    Engine e;
    lib.registerScenes(e.scenes());
    lib.settings().apply(e);
    std::string error;
    auto script = ScriptedInput::load((gameContent() / "playtests/Level1.input").string(), error);
    ASSERT_TRUE(script) << error;
    script->attach(e);
    ASSERT_TRUE(e.openScene("Level1"));
    // Every frame writes to the log and plays a sound: what a long run would pile up.
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            e.log().write("frame " + std::to_string(e.time().frameCount()));
            e.audio().playOneShot(1, "step", 1);
            e.runFrame();
        }
    };
    play(3000);  // the recorded playthrough, then the end of the level
    size_t before = liveHeapBytes();
    play(9000);
    size_t after = liveHeapBytes();
    EXPECT_LE(e.log().lines().size(), DevLog::kMaxLines);
    EXPECT_GE(e.log().lines().size(), DevLog::kMaxLines / 2) << "the latest lines stay";
    EXPECT_TRUE(e.log().contains("frame " + std::to_string(e.time().frameCount() - 1)));
    auto& recorded = static_cast<RecordingAudio&>(e.audio());  // the headless default
    EXPECT_LE(recorded.events().size(), RecordingAudio::kMaxEvents);
    EXPECT_LT(after, before + kMargin) << "heap grew from " << before << " to " << after;
}

}  // namespace
}  // namespace wildhop
